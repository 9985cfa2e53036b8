-- The functions run in parallel workers: the plan of a query over a large
-- table gathers from workers, and its answer is the serial one.
CREATE EXTENSION IF NOT EXISTS cndigits;
CREATE TABLE ledger AS
  SELECT i, (i * 104729 % 100000000)::numeric / 100 AS amount, date '2000-01-01' + i % 3000 AS day
  FROM generate_series(1, 100000) AS i;
ANALYZE ledger;
SET parallel_setup_cost = 0;
SET parallel_tuple_cost = 0;
SET min_parallel_table_scan_size = 0;
SET max_parallel_workers_per_gather = 4;

EXPLAIN (COSTS OFF)
SELECT sum(hashtext(cn_amount(amount))) FROM ledger WHERE cn_check(amount, cn_amount(amount));

-- Workers did the work: the executed plan says how many were launched.
CREATE FUNCTION pg_temp.workers_launched(query text) RETURNS int LANGUAGE plpgsql AS $$
DECLARE plan json;
BEGIN
  EXECUTE 'EXPLAIN (ANALYZE, FORMAT JSON) ' || query INTO plan;
  RETURN (plan -> 0 -> 'Plan' -> 'Plans' -> 0 ->> 'Workers Launched')::int;
END $$;
SELECT pg_temp.workers_launched('SELECT sum(hashtext(cn_amount(amount))) FROM ledger') > 0 AS launched;

CREATE TEMP TABLE parallel_answer AS
  SELECT count(*) AS n, sum(hashtext(cn_amount(amount) || cn_date(day, 'bank'))) AS h,
         count(*) FILTER (WHERE cn_read_amount(cn_amount(amount)) = amount) AS round_trips
  FROM ledger;
SET max_parallel_workers_per_gather = 0;
EXPLAIN (COSTS OFF) SELECT count(*) FROM ledger WHERE cn_check(amount, cn_amount(amount));
SELECT p.n, p.round_trips, p.h = s.h AS same_texts
FROM parallel_answer p,
  (SELECT sum(hashtext(cn_amount(amount) || cn_date(day, 'bank'))) AS h FROM ledger) AS s;
