-- The zone a user's days are counted in, as their last request named it.
ALTER TABLE users ADD COLUMN time_zone text;

-- One schedule per user and game; a new record exists only once something was stored for it.
CREATE TABLE training_records (
  user_id                bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  game_id                bigint NOT NULL REFERENCES games (id) ON DELETE CASCADE,
  state                  text NOT NULL DEFAULT 'new' CHECK (state IN ('new', 'learning', 'mastered')),
  due_at                 timestamptz NOT NULL DEFAULT now(),
  attempts               integer NOT NULL DEFAULT 0,
  successes              integer NOT NULL DEFAULT 0,
  failures               integer NOT NULL DEFAULT 0,
  consecutive_successes  integer NOT NULL DEFAULT 0,
  total_correct_moves    bigint NOT NULL DEFAULT 0,
  total_wrong_moves      bigint NOT NULL DEFAULT 0,
  last_result            text CHECK (last_result IN ('success', 'failure')),
  last_correct_moves     integer,
  last_wrong_moves       integer,
  last_attempt_at        timestamptz,
  last_lines_trained     integer,
  last_lines_total       integer,
  excluded               boolean NOT NULL DEFAULT false,
  session_state          jsonb,
  learn_state            jsonb,
  PRIMARY KEY (user_id, game_id)
);
CREATE INDEX training_records_game ON training_records (game_id);
CREATE INDEX training_records_due ON training_records (user_id, due_at) WHERE NOT excluded;

-- Every answered line, attempt and day of work on an own game, counted on the local day it was
-- given. `result_id` is the client's id for the answer: a resent answer is found, not counted again.
CREATE TABLE training_results (
  id          bigserial PRIMARY KEY,
  user_id     bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  result_id   uuid NOT NULL,
  -- Kept when the game is deleted for good: the day was still trained.
  game_id     bigint REFERENCES games (id) ON DELETE SET NULL,
  kind        text NOT NULL CHECK (kind IN ('attempt', 'line', 'analysis')),
  category    text,
  line_based  boolean NOT NULL DEFAULT false,
  success     boolean,
  -- Line drills: the leaves of the lines answered wrongly, for the repertoire tasks.
  failed_leaf_ids bigint[],
  at          timestamptz NOT NULL,
  local_day   date NOT NULL,
  -- false for copies another server recorded first (brought by sync).
  recorded_here boolean NOT NULL DEFAULT true,
  -- What the first call answered, given again to a repeat.
  answer      jsonb,
  UNIQUE (user_id, result_id)
);
CREATE INDEX training_results_day ON training_results (user_id, local_day);
CREATE UNIQUE INDEX training_results_analysis_once ON training_results (user_id, game_id, local_day) WHERE kind = 'analysis';

-- External items ticked done, per period: the day (daily) or the week's Monday (weekly).
CREATE TABLE training_external_done (
  user_id      bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  external_id  text NOT NULL,
  period_start date NOT NULL,
  PRIMARY KEY (user_id, external_id, period_start)
);

CREATE TABLE training_goal_changes (
  id         bigserial PRIMARY KEY,
  user_id    bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  changed_by bigint REFERENCES users (id) ON DELETE SET NULL,
  source     text NOT NULL,
  before     jsonb NOT NULL,
  after      jsonb NOT NULL,
  at         timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX training_goal_changes_user ON training_goal_changes (user_id, at DESC, id DESC);

-- What today's count takes, tallied per local day and category as each result is stored, so
-- the summary and the calendar read a few rows, not a year of results.
CREATE TABLE training_day_counts (
  user_id       bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  local_day     date NOT NULL,
  category      text NOT NULL,  -- '' when the game had none
  recorded_here boolean NOT NULL DEFAULT true,
  count         integer NOT NULL,
  successes     integer NOT NULL,
  failures      integer NOT NULL,
  PRIMARY KEY (user_id, local_day, category, recorded_here)
);
