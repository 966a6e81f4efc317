-- Collections, who may use them, the games inside them, and the tags people put on both.

CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE EXTENSION IF NOT EXISTS unaccent;

-- unaccent() is only stable (its dictionary could change); naming the dictionary makes it fit for indexes.
CREATE FUNCTION qm_fold(text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT
  AS $$ SELECT lower(public.unaccent('public.unaccent'::regdictionary, $1)) $$;

CREATE TABLE collections (
  id                        bigserial PRIMARY KEY,
  owner_id                  bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  name                      text NOT NULL,
  short_name                text NOT NULL DEFAULT '',
  description               text NOT NULL DEFAULT '',
  image_path                text,
  uses                      text[] NOT NULL DEFAULT '{}',
  allow_external_duplicates boolean NOT NULL DEFAULT false,
  model_collection_id       bigint REFERENCES collections (id) ON DELETE SET NULL,
  history_year              integer,
  sort_by                   text,
  sort_dir                  text,
  sync_id                   text,
  -- Games not marked deleted; kept by the triggers on games so listing collections never counts.
  game_count                bigint NOT NULL DEFAULT 0,
  created_at                timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX collections_owner ON collections (owner_id);

-- Every role, the owner's included (as admin).
CREATE TABLE collection_access (
  collection_id bigint NOT NULL REFERENCES collections (id) ON DELETE CASCADE,
  user_id       bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  role          text NOT NULL CHECK (role IN ('reader', 'editor', 'admin')),
  PRIMARY KEY (collection_id, user_id)
);
CREATE INDEX collection_access_user ON collection_access (user_id);

-- What each user chose for themselves; a missing row means the defaults.
CREATE TABLE collection_user_settings (
  collection_id    bigint NOT NULL REFERENCES collections (id) ON DELETE CASCADE,
  user_id          bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  is_starred       boolean NOT NULL DEFAULT false,
  training_enabled boolean NOT NULL DEFAULT false,
  is_active        boolean NOT NULL DEFAULT true,
  my_uses          text[],  -- NULL: the collection's own uses
  PRIMARY KEY (collection_id, user_id)
);

CREATE TABLE collection_tags (
  id         bigserial PRIMARY KEY,
  user_id    bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  name       text NOT NULL,
  color      text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE UNIQUE INDEX collection_tags_name ON collection_tags (user_id, lower(name));

CREATE TABLE collection_tag_links (
  tag_id        bigint NOT NULL REFERENCES collection_tags (id) ON DELETE CASCADE,
  collection_id bigint NOT NULL REFERENCES collections (id) ON DELETE CASCADE,
  PRIMARY KEY (tag_id, collection_id)
);
CREATE INDEX collection_tag_links_collection ON collection_tag_links (collection_id);

-- Tags for moves; the nodes of a game's tree name them by id.
CREATE TABLE move_tags (
  id         bigserial PRIMARY KEY,
  user_id    bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  name       text NOT NULL,
  color      text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE UNIQUE INDEX move_tags_name ON move_tags (user_id, lower(name));

CREATE TABLE games (
  id                 bigserial PRIMARY KEY,
  collection_id      bigint NOT NULL REFERENCES collections (id) ON DELETE CASCADE,
  white              text,
  black              text,
  white_elo          integer,
  black_elo          integer,
  event              text,
  site               text,
  round              text,
  game_date          text,
  result             text,
  eco                text,
  opening            text,
  variation          text,
  annotator          text,
  time_control       text,
  starting_fen       text,
  starting_comment   text,
  game_type          text,
  other_tags         jsonb NOT NULL DEFAULT '[]'::jsonb,
  tree               bytea NOT NULL,
  ply_count          integer NOT NULL DEFAULT 0,
  variant_move_count integer NOT NULL DEFAULT 0,
  has_comments       boolean NOT NULL DEFAULT false,
  deleted_at         timestamptz,
  created_at         timestamptz NOT NULL DEFAULT now(),
  updated_at         timestamptz NOT NULL DEFAULT now(),
  -- What the list's search looks in, folded once on write.
  search_text        text GENERATED ALWAYS AS (qm_fold(
    coalesce(white, '') || ' ' || coalesce(black, '') || ' ' || coalesce(event, '') || ' ' ||
    coalesce(site, '') || ' ' || coalesce(eco, '') || ' ' || coalesce(opening, ''))) STORED
);

-- The list shows live games by default: one partial index per sortable column, id breaking ties.
CREATE INDEX games_live_id ON games (collection_id, id) WHERE deleted_at IS NULL;
CREATE INDEX games_live_white ON games (collection_id, white, id) WHERE deleted_at IS NULL;
CREATE INDEX games_live_black ON games (collection_id, black, id) WHERE deleted_at IS NULL;
CREATE INDEX games_live_event ON games (collection_id, event, id) WHERE deleted_at IS NULL;
CREATE INDEX games_live_date ON games (collection_id, game_date, id) WHERE deleted_at IS NULL;
CREATE INDEX games_live_result ON games (collection_id, result, id) WHERE deleted_at IS NULL;
CREATE INDEX games_live_eco ON games (collection_id, eco, id) WHERE deleted_at IS NULL;
CREATE INDEX games_live_plies ON games (collection_id, ply_count, id) WHERE deleted_at IS NULL;
CREATE INDEX games_live_white_elo ON games (collection_id, white_elo, id) WHERE deleted_at IS NULL;
CREATE INDEX games_live_black_elo ON games (collection_id, black_elo, id) WHERE deleted_at IS NULL;
CREATE INDEX games_live_comments ON games (collection_id, has_comments, id) WHERE deleted_at IS NULL;
CREATE INDEX games_deleted ON games (collection_id, id) WHERE deleted_at IS NOT NULL;
CREATE INDEX games_search ON games USING gin (search_text gin_trgm_ops);

-- game_count follows every statement on games, once per statement so bulk writes stay cheap.
CREATE FUNCTION games_count_insert() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE collections c SET game_count = c.game_count + n.k
    FROM (SELECT collection_id, count(*) AS k FROM new_rows WHERE deleted_at IS NULL GROUP BY collection_id) n
   WHERE c.id = n.collection_id;
  RETURN NULL;
END $$;

CREATE FUNCTION games_count_delete() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE collections c SET game_count = c.game_count - o.k
    FROM (SELECT collection_id, count(*) AS k FROM old_rows WHERE deleted_at IS NULL GROUP BY collection_id) o
   WHERE c.id = o.collection_id;
  RETURN NULL;
END $$;

CREATE FUNCTION games_count_update() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE collections c SET game_count = c.game_count + d.k
    FROM (SELECT collection_id, sum(k) AS k FROM (
            SELECT collection_id, count(*) AS k FROM new_rows WHERE deleted_at IS NULL GROUP BY collection_id
            UNION ALL
            SELECT collection_id, -count(*) FROM old_rows WHERE deleted_at IS NULL GROUP BY collection_id) x
          GROUP BY collection_id) d
   WHERE c.id = d.collection_id AND d.k <> 0;
  RETURN NULL;
END $$;

CREATE TRIGGER games_count_insert AFTER INSERT ON games REFERENCING NEW TABLE AS new_rows
  FOR EACH STATEMENT EXECUTE FUNCTION games_count_insert();
CREATE TRIGGER games_count_delete AFTER DELETE ON games REFERENCING OLD TABLE AS old_rows
  FOR EACH STATEMENT EXECUTE FUNCTION games_count_delete();
CREATE TRIGGER games_count_update AFTER UPDATE ON games REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
  FOR EACH STATEMENT EXECUTE FUNCTION games_count_update();
