-- What hangs off a single game: its public share link and each reader's self-review.

-- One link per game; deleting the row revokes it.
CREATE TABLE game_shares (
  game_id    bigint PRIMARY KEY REFERENCES games (id) ON DELETE CASCADE,
  token      text NOT NULL UNIQUE,
  image      bytea NOT NULL,  -- JPEG of the board, shown where the link is posted
  fen        text NOT NULL,
  created_by bigint REFERENCES users (id) ON DELETE SET NULL,
  created_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE game_self_reviews (
  game_id      bigint NOT NULL REFERENCES games (id) ON DELETE CASCADE,
  user_id      bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  answers      jsonb NOT NULL DEFAULT '{}'::jsonb,
  completed_at timestamptz,
  updated_at   timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (game_id, user_id)
);
CREATE INDEX game_self_reviews_user ON game_self_reviews (user_id);
