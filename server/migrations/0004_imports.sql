-- PGN files read into collections: one log per upload, and where each imported game came from.

CREATE TABLE imports (
  id               bigserial PRIMARY KEY,
  collection_id    bigint NOT NULL REFERENCES collections (id) ON DELETE CASCADE,
  user_id          bigint REFERENCES users (id) ON DELETE SET NULL,
  file_name        text NOT NULL,
  file_size        bigint NOT NULL,
  file_sha256      text NOT NULL,  -- hex of the file's bytes: the same file again is refused
  file_path        text,           -- a file opened on the desktop: its absolute path
  status           text NOT NULL DEFAULT 'running' CHECK (status IN ('running', 'ok', 'error')),
  total_games      bigint NOT NULL DEFAULT 0,
  imported         bigint NOT NULL DEFAULT 0,
  duplicates       bigint NOT NULL DEFAULT 0,
  errors           bigint NOT NULL DEFAULT 0,
  elapsed_ms       bigint NOT NULL DEFAULT 0,
  log              text NOT NULL DEFAULT '',
  error_message    text,
  check_repertoire boolean NOT NULL DEFAULT false,
  started_at       timestamptz NOT NULL DEFAULT now(),
  finished_at      timestamptz
);
CREATE INDEX imports_collection ON imports (collection_id, id);
CREATE INDEX imports_file ON imports (collection_id, file_sha256);
CREATE INDEX imports_path ON imports (user_id, file_path) WHERE file_path IS NOT NULL;

-- SHA-256 of the game's tree as its own PGN reads back: equal games have equal hashes. Games stored
-- before take their tree's hash, which is that for every game not edited since it was read.
ALTER TABLE games
  ADD COLUMN content_hash bytea,
  ADD COLUMN source_file  text,
  ADD COLUMN imported_at  timestamptz,
  -- No foreign key: its check on every copied row would slow imports, and the log is only a reference.
  ADD COLUMN import_id    bigint;
UPDATE games SET content_hash = sha256(tree);
CREATE INDEX games_content ON games (collection_id, content_hash);
