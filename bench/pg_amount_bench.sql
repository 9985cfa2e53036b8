-- SELECT cn_amount(x) over a million amounts against a PL/pgSQL function with
-- the same rules, written here as such functions are pasted into databases
-- today (a loop over the digits, string concatenation). Both run in one
-- server, one query at a time, serially (no parallel workers), each three
-- times; the report gives the fastest run and the range, and the ratio. The
-- two must agree on every row: the query that counts the rows where they
-- differ is part of the report. Then cn_amount once more with the server's
-- parallel workers, for the figure docs/sql.md gives.
\set ON_ERROR_STOP on
\getenv rows BENCH_ROWS
CREATE EXTENSION cndigits;

CREATE TABLE ledger AS
  SELECT (i::bigint * 7919 % 100000000000)::numeric / 100 AS x  -- 0.00 to 999999999.99, every class of 零
  FROM generate_series(1, :rows) AS i;
ANALYZE ledger;

-- The amount in words, by the rules daxie writes: to the fen, halves away
-- from zero; 负 first; yuan as a whole number (one 零 for a run of zeros,
-- none before a thousands digit, 万 and 亿 for groups that hold a digit);
-- 零元 never before jiao or fen alone; 零 after 元 when the yuan end in 0
-- and jiao follow, and before the fen when there are no jiao; 整 when no
-- fen are written.
CREATE FUNCTION amount_in_words(amount numeric) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  digits text[] := ARRAY['零', '壹', '贰', '叁', '肆', '伍', '陆', '柒', '捌', '玖'];
  places text[] := ARRAY['', '拾', '佰', '仟'];
  groups text[] := ARRAY['', '万', '亿', '万'];
  fen bigint := round(abs(amount) * 100);
  yuan bigint := fen / 100;
  jiao int := (fen / 10 % 10)::int;
  cents int := (fen % 10)::int;
  figure text := yuan::text;
  n int := length(figure);
  result text := '';
  group_has_digit boolean := false;
  pending_zero boolean := false;
  place int;
  d int;
BEGIN
  IF amount < 0 THEN result := '负'; END IF;
  IF fen = 0 THEN RETURN result || '零元整'; END IF;
  IF yuan > 0 THEN
    FOR i IN 1 .. n LOOP
      d := substr(figure, i, 1)::int;
      place := n - i;  -- 0 for the ones
      IF d = 0 THEN
        pending_zero := length(result) > 0 AND result <> '负';
      ELSE
        IF pending_zero AND place % 4 <> 3 THEN result := result || '零'; END IF;
        pending_zero := false;
        result := result || digits[d + 1] || places[place % 4 + 1];
        group_has_digit := true;
      END IF;
      IF place % 4 = 0 AND place > 0 THEN
        IF group_has_digit THEN result := result || groups[place / 4 + 1]; END IF;
        group_has_digit := false;
      END IF;
    END LOOP;
    result := result || '元';
  END IF;
  IF jiao > 0 THEN
    IF yuan > 0 AND yuan % 10 = 0 THEN result := result || '零'; END IF;
    result := result || digits[jiao + 1] || '角';
  ELSIF cents > 0 AND yuan > 0 THEN
    result := result || '零';
  END IF;
  IF cents > 0 THEN
    RETURN result || digits[cents + 1] || '分';
  END IF;
  RETURN result || '整';
END $$;

CREATE FUNCTION pg_temp.seconds(query text) RETURNS float8 LANGUAGE plpgsql AS $$
DECLARE started timestamptz := clock_timestamp();
BEGIN
  EXECUTE query;
  RETURN extract(epoch FROM clock_timestamp() - started);
END $$;

SET max_parallel_workers_per_gather = 0;
SELECT count(*) AS rows_where_they_differ FROM ledger WHERE cn_amount(x) IS DISTINCT FROM amount_in_words(x);

CREATE TEMP TABLE runs (what text, seconds float8);
INSERT INTO runs SELECT w, pg_temp.seconds(format('SELECT sum(length(%s(x))) FROM ledger', w))
FROM (VALUES ('cn_amount'), ('amount_in_words')) AS f(w), generate_series(1, 3);
SET max_parallel_workers_per_gather = 8;
SET parallel_setup_cost = 0;
SET parallel_tuple_cost = 0;
INSERT INTO runs SELECT 'cn_amount, parallel', pg_temp.seconds('SELECT sum(length(cn_amount(x))) FROM ledger')
FROM generate_series(1, 3);

SELECT what, :rows AS rows, round(min(seconds)::numeric, 3) AS fastest_s,
       round(max(seconds)::numeric, 3) AS slowest_s,
       round((:rows / min(seconds))::numeric) AS rows_per_s
FROM runs GROUP BY what ORDER BY min(seconds);
SELECT round((p.fastest / c.fastest)::numeric, 1) AS ratio_plpgsql_to_cn_amount,
       round((p.slowest / c.fastest)::numeric, 1) AS ratio_high,
       round((p.fastest / c.slowest)::numeric, 1) AS ratio_low
FROM (SELECT min(seconds) AS fastest, max(seconds) AS slowest FROM runs WHERE what = 'amount_in_words') AS p,
     (SELECT min(seconds) AS fastest, max(seconds) AS slowest FROM runs WHERE what = 'cn_amount') AS c;
