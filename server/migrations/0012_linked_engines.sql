-- Engines installed on the desktop's computer, linked by each user: what the engine announced when
-- linked, and the user's settings for it.
CREATE TABLE linked_engines (
  id         bigserial PRIMARY KEY,
  user_id    bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  path       text NOT NULL,
  name       text NOT NULL,
  options    jsonb NOT NULL DEFAULT '[]'::jsonb,
  values     jsonb NOT NULL DEFAULT '{}'::jsonb,
  search     jsonb NOT NULL DEFAULT '{"kind": "infinite"}'::jsonb,
  shared     boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (user_id, path)
);

-- Users whose computer's own engine was linked for them once; an unlink then sticks.
CREATE TABLE native_engine_offered (
  user_id bigint PRIMARY KEY REFERENCES users (id) ON DELETE CASCADE
);
