-- The functions of CREATE EXTENSION cndigits. Each one answers from its
-- arguments alone (IMMUTABLE), gives NULL for a NULL argument (STRICT) and
-- may run in a parallel worker (PARALLEL SAFE), so a query over a large table
-- is spread over the server's cores.

\echo Use "CREATE EXTENSION cndigits" to load this file. \quit

-- Writing.
CREATE FUNCTION cn_amount(amount numeric, guarded boolean DEFAULT false) RETURNS text
  AS 'MODULE_PATHNAME', 'pg_cn_amount' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION cn_number(value bigint) RETURNS text
  AS 'MODULE_PATHNAME', 'pg_cn_number' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION cn_digits(digits text) RETURNS text
  AS 'MODULE_PATHNAME', 'pg_cn_digits' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION cn_date(day date, style text DEFAULT 'normal') RETURNS text
  AS 'MODULE_PATHNAME', 'pg_cn_date' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION cn_time(at time, style integer DEFAULT 1) RETURNS text
  AS 'MODULE_PATHNAME', 'pg_cn_time' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- Reading.
CREATE FUNCTION cn_read_amount(written text) RETURNS numeric
  AS 'MODULE_PATHNAME', 'pg_cn_read_amount' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION cn_read_number(written text) RETURNS numeric
  AS 'MODULE_PATHNAME', 'pg_cn_read_number' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION cn_read_date(written text) RETURNS date
  AS 'MODULE_PATHNAME', 'pg_cn_read_date' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION cn_read_time(written text) RETURNS time
  AS 'MODULE_PATHNAME', 'pg_cn_read_time' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- Checking a written amount against its figure, to the fen.
CREATE FUNCTION cn_check(amount numeric, written text) RETURNS boolean
  AS 'MODULE_PATHNAME', 'pg_cn_check' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION cn_check_status(amount numeric, written text) RETURNS text
  AS 'MODULE_PATHNAME', 'pg_cn_check_status' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
