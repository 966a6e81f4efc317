-- The position index lives in files beside the database and follows the games through this log.
-- A writer bumps its collection's clock at the end of each statement and holds that row until it
-- commits, so changes become visible in clock order: whoever has read clock N has seen every change
-- up to N.
CREATE TABLE position_clocks (
  collection_id bigint PRIMARY KEY,
  seq           bigint NOT NULL
);

CREATE TABLE position_changes (
  collection_id bigint NOT NULL,
  seq           bigint NOT NULL,
  game_id       bigint NOT NULL
);
CREATE INDEX position_changes_seq ON position_changes (collection_id, seq);

CREATE FUNCTION qm_log_position_changes(rows_changed bigint[], collections bigint[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  c bigint;
  s bigint;
BEGIN
  -- In id order, so two writers over the same collections wait for each other instead of deadlocking.
  FOR c IN SELECT DISTINCT x FROM unnest(collections) x ORDER BY x LOOP
    -- A collection being deleted takes its games along: nothing to follow there.
    CONTINUE WHEN NOT EXISTS (SELECT 1 FROM collections WHERE id = c);
    INSERT INTO position_clocks AS p (collection_id, seq) VALUES (c, 1)
      ON CONFLICT (collection_id) DO UPDATE SET seq = p.seq + 1
      RETURNING p.seq INTO s;
    INSERT INTO position_changes (collection_id, seq, game_id)
      SELECT c, s, g FROM unnest(rows_changed, collections) AS t (g, col) WHERE col = c;
  END LOOP;
END $$;

CREATE FUNCTION qm_games_added_or_removed() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  PERFORM qm_log_position_changes(array_agg(id), array_agg(collection_id)) FROM changed;
  RETURN NULL;
END $$;

CREATE FUNCTION qm_games_updated() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  -- A game moved to another collection leaves the old one's index too.
  PERFORM qm_log_position_changes(array_agg(id), array_agg(collection_id))
    FROM (SELECT id, collection_id FROM changed UNION SELECT id, collection_id FROM before_change) t;
  RETURN NULL;
END $$;

CREATE TRIGGER games_inserted AFTER INSERT ON games REFERENCING NEW TABLE AS changed
  FOR EACH STATEMENT EXECUTE FUNCTION qm_games_added_or_removed();
CREATE TRIGGER games_deleted AFTER DELETE ON games REFERENCING OLD TABLE AS changed
  FOR EACH STATEMENT EXECUTE FUNCTION qm_games_added_or_removed();
CREATE TRIGGER games_updated AFTER UPDATE ON games REFERENCING OLD TABLE AS before_change NEW TABLE AS changed
  FOR EACH STATEMENT EXECUTE FUNCTION qm_games_updated();
