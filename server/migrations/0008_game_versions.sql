-- Earlier states of edited games, each a copy in its user's History collection of the year.
CREATE TABLE game_versions (
  id         bigserial PRIMARY KEY,
  -- NULL once the edited game is deleted for good: the copy stays, without its original.
  game_id    bigint REFERENCES games (id) ON DELETE SET NULL,
  copy_id    bigint NOT NULL UNIQUE REFERENCES games (id) ON DELETE CASCADE,
  user_id    bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  kind       text NOT NULL CHECK (kind IN ('daily', 'before_delete', 'before_restore')),
  state_at   timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX game_versions_game ON game_versions (game_id, user_id, state_at);
