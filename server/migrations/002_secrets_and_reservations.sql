-- Scores a player's own installation sent: the hash of the secret handed out at registration
-- (none for players registered before secrets), and the highest submission number applied, so
-- a submission sent again after a lost answer is counted once.
ALTER TABLE players ADD COLUMN secret_hash TEXT;
ALTER TABLE players ADD COLUMN last_submission BIGINT;

-- Numbers handed out and not yet registered. One that expires unregistered is handed out again,
-- so requests that never register cannot use the number space up.
CREATE TABLE reservations (
  number BIGINT PRIMARY KEY,
  expires_at BIGINT NOT NULL
);
CREATE INDEX reservations_expiry ON reservations (expires_at);
