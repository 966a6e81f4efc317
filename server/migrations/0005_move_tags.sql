-- Each tagged move's tag ids, once per move, beside the tree that holds them: move tags are counted
-- and games filtered by them without reading trees. Most games have none, and those stay out of the index.
ALTER TABLE games ADD COLUMN move_tags bigint[] NOT NULL DEFAULT '{}';
CREATE INDEX games_move_tags ON games USING gin (move_tags) WHERE move_tags <> '{}';
