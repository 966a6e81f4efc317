-- A hash of each game's starting position and main-line moves: duplicate checks group games by it
-- instead of decoding every tree. Rows from before it are keyed when a check first needs them.
ALTER TABLE games ADD COLUMN main_line_key bigint;
