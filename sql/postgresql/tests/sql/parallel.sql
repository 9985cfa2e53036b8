-- The functions run in parallel workers: the plan of a query over a large
-- table gathers from workers, and its answer is the serial one.
CREATE EXTENSION IF NOT EXISTS cndigits;
SET datestyle = ISO;
CREATE TABLE ledger AS
  SELECT i, (i::bigint * 104729 % 100000000)::numeric / 100 AS amount, date '2000-01-01' + i % 3000 AS day
  FROM generate_series(1, 100000) AS i;
ANALYZE ledger;
SET parallel_setup_cost = 0;
SET parallel_tuple_cost = 0;
SET min_parallel_table_scan_size = 0;
SET max_parallel_workers_per_gather = 4;

-- One query over every function that writes or reads, planned in parallel,
-- then run so; its answer against the same query run serially.
EXPLAIN (COSTS OFF)
SELECT count(*) AS n, sum(hashtext(cn_amount(amount) || cn_date(day, 'bank') || cn_number(i))) AS h,
       count(*) FILTER (WHERE cn_read_amount(cn_amount(amount)) = amount AND cn_check(amount, cn_amount(amount))) AS round_trips
FROM ledger;
SELECT count(*) AS n, sum(hashtext(cn_amount(amount) || cn_date(day, 'bank') || cn_number(i))) AS h,
       count(*) FILTER (WHERE cn_read_amount(cn_amount(amount)) = amount AND cn_check(amount, cn_amount(amount))) AS round_trips
FROM ledger \gset parallel_

-- Workers did the work: the executed plan says how many were launched.
CREATE FUNCTION pg_temp.workers_launched(query text) RETURNS int LANGUAGE plpgsql AS $$
DECLARE plan json;
BEGIN
  EXECUTE 'EXPLAIN (ANALYZE, FORMAT JSON) ' || query INTO plan;
  RETURN (plan -> 0 -> 'Plan' -> 'Plans' -> 0 ->> 'Workers Launched')::int;
END $$;
SELECT pg_temp.workers_launched('SELECT sum(hashtext(cn_amount(amount))) FROM ledger') > 0 AS launched;

SET max_parallel_workers_per_gather = 0;
EXPLAIN (COSTS OFF) SELECT count(*) FROM ledger WHERE cn_check(amount, cn_amount(amount));
SELECT :parallel_n AS n, :parallel_round_trips AS round_trips,
       :parallel_h = sum(hashtext(cn_amount(amount) || cn_date(day, 'bank') || cn_number(i))) AS same_texts
FROM ledger;
