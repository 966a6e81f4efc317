-- Accounts, sessions and the small tables around them.

CREATE TABLE server_settings (
  name  text PRIMARY KEY,
  value text NOT NULL
);

CREATE TABLE users (
  id                 bigserial PRIMARY KEY,
  username           text NOT NULL,
  email              text,
  display_name       text NOT NULL DEFAULT '',
  password_hash      text,
  email_verified     boolean NOT NULL DEFAULT false,
  is_system_admin    boolean NOT NULL DEFAULT false,
  suspended          boolean NOT NULL DEFAULT false,
  onboarding_pending boolean NOT NULL DEFAULT true,
  language           text NOT NULL DEFAULT 'ca',
  profile            jsonb NOT NULL DEFAULT '{}'::jsonb,
  preferences        jsonb NOT NULL DEFAULT '{}'::jsonb,
  avatar             bytea,
  avatar_type        text,
  -- Session tokens carry the generation they were issued in; raising it ends every open session.
  token_generation   integer NOT NULL DEFAULT 0,
  -- On a desktop paired with a cloud server: which cloud account this local account mirrors.
  cloud_url          text,
  cloud_user_id      bigint,
  created_at         timestamptz NOT NULL DEFAULT now()
);
CREATE UNIQUE INDEX users_username_key ON users (lower(username));
CREATE UNIQUE INDEX users_email_key ON users (lower(email)) WHERE email IS NOT NULL;
CREATE UNIQUE INDEX users_cloud_key ON users (cloud_url, cloud_user_id) WHERE cloud_user_id IS NOT NULL;

-- Single-use, expiring tokens mailed to the user; only their SHA-256 is kept.
CREATE TABLE account_tokens (
  token_hash text PRIMARY KEY,
  user_id    bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  purpose    text NOT NULL CHECK (purpose IN ('reset', 'verify')),
  expires_at timestamptz NOT NULL,
  used_at    timestamptz
);

-- Messages waiting for (or handed to) the mail server.
CREATE TABLE outbox (
  id         bigserial PRIMARY KEY,
  recipient  text NOT NULL,
  subject    text NOT NULL,
  body       text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now(),
  sent_at    timestamptz,
  attempts   integer NOT NULL DEFAULT 0,
  last_error text
);
CREATE INDEX outbox_unsent ON outbox (id) WHERE sent_at IS NULL;

-- Web-approved sign-in requests of desktop programs, keyed by the challenge they showed.
CREATE TABLE desktop_links (
  challenge   text PRIMARY KEY,
  user_id     bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  approved_at timestamptz NOT NULL DEFAULT now()
);

-- The last successful cloud sign-in of each login on this desktop, for signing in offline.
CREATE TABLE cloud_logins (
  cloud_url     text NOT NULL,
  login         text NOT NULL,
  password_hash text NOT NULL,
  user_id       bigint NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  updated_at    timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (cloud_url, login)
);

CREATE TABLE client_errors (
  id         bigserial PRIMARY KEY,
  user_id    bigint,
  url        text,
  message    text,
  stack      text,
  component_stack text,
  user_agent text,
  created_at timestamptz NOT NULL DEFAULT now()
);
