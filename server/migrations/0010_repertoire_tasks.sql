-- Repertoire tasks: work items asking a user to look at a game against a repertoire. Each kind has
-- its identity under a unique key, so rules, scans and resumed checks never make one twice.
CREATE TABLE repertoire_tasks (
  id            bigserial PRIMARY KEY,
  user_id       bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  kind          text NOT NULL CHECK (kind IN ('review-import', 'review-failed', 'deviation-mine', 'deviation-theirs')),
  status        text NOT NULL DEFAULT 'open' CHECK (status IN ('open', 'done', 'dismissed')),
  created_at    timestamptz NOT NULL DEFAULT now(),
  game_id       bigint REFERENCES games (id) ON DELETE SET NULL,
  repertoire_id bigint REFERENCES collections (id) ON DELETE SET NULL,
  position_hash bigint,  -- deviations: the position left from
  played_move   text,    -- deviations: the move played there (UCI)
  payload       jsonb NOT NULL DEFAULT '{}'::jsonb,
  work_game_id  bigint REFERENCES games (id) ON DELETE SET NULL
);
CREATE UNIQUE INDEX repertoire_tasks_review_import ON repertoire_tasks (user_id, repertoire_id, game_id) WHERE kind = 'review-import';
CREATE UNIQUE INDEX repertoire_tasks_deviation ON repertoire_tasks (user_id, kind, repertoire_id, position_hash, played_move)
  WHERE kind IN ('deviation-mine', 'deviation-theirs');
CREATE UNIQUE INDEX repertoire_tasks_failed_open ON repertoire_tasks (user_id, game_id) WHERE kind = 'review-failed' AND status = 'open';
CREATE INDEX repertoire_tasks_user ON repertoire_tasks (user_id, status, created_at);

-- The games each deviation was met in: a game counts once however often it is checked.
CREATE TABLE repertoire_task_games (
  task_id bigint NOT NULL REFERENCES repertoire_tasks (id) ON DELETE CASCADE,
  game_id bigint NOT NULL,
  PRIMARY KEY (task_id, game_id)
);

-- An import's repertoire check runs after its games are stored; the cursor (the last game id
-- checked) lets a restarted server go on where it stopped. Null when no check is due.
ALTER TABLE imports ADD COLUMN check_cursor bigint;
