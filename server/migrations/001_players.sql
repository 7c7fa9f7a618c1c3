-- The first tables. Written so that SQLite and PostgreSQL both read it as it stands. A database
-- made before versions were recorded already has them, hence "IF NOT EXISTS".

-- Player numbers handed out by the count answer. One row; "issued" only grows.
CREATE TABLE IF NOT EXISTS player_numbers (
  only_row INTEGER PRIMARY KEY CHECK (only_row = 1),
  issued BIGINT NOT NULL
);
INSERT INTO player_numbers (only_row, issued) VALUES (1, 0) ON CONFLICT DO NOTHING;

-- Registered players. The name is always "Player000" followed by the id.
CREATE TABLE IF NOT EXISTS players (
  id BIGINT PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  app TEXT NOT NULL,
  level INTEGER NOT NULL,
  points BIGINT NOT NULL
);

-- The ranking order: level, then points, then registration order.
CREATE INDEX IF NOT EXISTS players_ranking ON players (level DESC, points DESC, id);
