-- Player records: one FIDE identity each, with its ratings, the other names it goes by, and the
-- monthly rating points of FIDE's lists.
CREATE TABLE players (
  id           bigserial PRIMARY KEY,
  fide_id      bigint UNIQUE,
  name         text NOT NULL,
  title        text,
  women_title  text,
  federation   text,
  birth_year   integer,
  standard_elo integer,
  rapid_elo    integer,
  blitz_elo    integer,
  updated_at   timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX players_name ON players (qm_fold(name));

CREATE TABLE player_aliases (
  id        bigserial PRIMARY KEY,
  player_id bigint NOT NULL REFERENCES players (id) ON DELETE CASCADE,
  alias     text NOT NULL,
  source    text NOT NULL DEFAULT 'manual',
  UNIQUE (player_id, alias)
);

CREATE TABLE player_ratings (
  fide_id bigint NOT NULL,
  month   text NOT NULL,  -- "YYYY-MM"
  kind    text NOT NULL CHECK (kind IN ('classical', 'rapid', 'blitz')),
  elo     integer NOT NULL,
  PRIMARY KEY (fide_id, kind, month)
);
