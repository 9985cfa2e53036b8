-- The converter's own tables of cases (converter/tests/data), every row
-- through the SQL functions: each query lists the rows whose answer differs,
-- so an empty result is a pass, and counts the rows it ran, so a table that
-- failed to load cannot pass.
CREATE EXTENSION IF NOT EXISTS cndigits;
SET datestyle = ISO;
\getenv data DAXIE_TEST_DATA

-- Every line of the tables, read by psql (the server need not see the
-- files), each after its table's name; no quoting and no escapes.
\set tables `cd :'data' && awk '{ f = FILENAME; sub(/[.]tsv$/, "", f); print f "\t" $0 }' amounts.tsv numbers.tsv dates.tsv times.tsv digits.tsv read_accepted.tsv read_cautioned.tsv read_rejected.tsv`
CREATE TEMP TABLE lines AS
  SELECT n, split_part(l, E'\t', 1) AS file, substr(l, strpos(l, E'\t') + 1) AS line
  FROM regexp_split_to_table(:'tables', E'\n') WITH ORDINALITY AS t(l, n);
DELETE FROM lines WHERE line LIKE '#%' OR line = '';
SELECT file, count(*) AS rows FROM lines GROUP BY file ORDER BY file;
CREATE TEMP VIEW cells AS
  SELECT file, n, split_part(line, E'\t', 1) AS a, split_part(line, E'\t', 2) AS b,
         split_part(line, E'\t', 3) AS c, split_part(line, E'\t', 4) AS d,
         split_part(line, E'\t', 5) AS e
  FROM lines;

-- What an expression raises: '00000' when it raises nothing.
CREATE FUNCTION pg_temp.fault(query text, OUT state text, OUT message text, OUT detail text)
LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE query;
  state := '00000';
EXCEPTION WHEN OTHERS THEN
  GET STACKED DIAGNOSTICS state = RETURNED_SQLSTATE, message = MESSAGE_TEXT, detail = PG_EXCEPTION_DETAIL;
END $$;

-- Amounts. An amount to the fen is written as the table says; one with a
-- fraction of a fen is refused, and the same amount rounded to the fen
-- (round() takes halves away from zero, as the table does) is written so,
-- but for a negative amount that rounds to 0: the table writes it 负零元整
-- by the sign it was given, and round() gives 0, which has none.
SELECT count(*) AS amounts FROM cells WHERE file = 'amounts';
SELECT a, b, cn_amount(round(a::numeric, 2)) AS got FROM cells
WHERE file = 'amounts' AND cn_amount(round(a::numeric, 2)) IS DISTINCT FROM b
  AND NOT (a::numeric < 0 AND round(a::numeric, 2) = 0 AND b = '负零元整');
SELECT a, (pg_temp.fault(format('SELECT cn_amount(%s)', a))).* FROM cells
WHERE file = 'amounts' AND round(a::numeric, 2) <> a::numeric
  AND (pg_temp.fault(format('SELECT cn_amount(%s)', a))).state <> '22003';
SELECT count(*) AS fractions_refused FROM cells WHERE file = 'amounts' AND round(a::numeric, 2) <> a::numeric;

-- Whole numbers, without options (the second column); one the table writes
-- as nothing is past the range.
SELECT count(*) AS numbers FROM cells WHERE file = 'numbers';
SELECT a, b, cn_number(a::bigint) AS got FROM cells
WHERE file = 'numbers' AND b <> '(empty)' AND cn_number(a::bigint) IS DISTINCT FROM b;
SELECT a, f.* FROM cells, pg_temp.fault(format('SELECT cn_number(%s)', a)) AS f
WHERE file = 'numbers' AND b = '(empty)' AND f.state <> '22003';

-- Dates: the normal style writes the year whole (A), the bank style digit by digit (C).
SELECT count(*) AS dates FROM cells WHERE file = 'dates' AND a <> '0000-00-00';
SELECT a, cn_date(a::date) AS normal, cn_date(a::date, 'bank') AS bank FROM cells
WHERE file = 'dates' AND a <> '0000-00-00'
  AND (cn_date(a::date) IS DISTINCT FROM b OR cn_date(a::date, 'bank') IS DISTINCT FROM d);

-- Times: style 1 with seconds, style 2.
SELECT count(*) AS times FROM cells WHERE file = 'times';
SELECT a, cn_time(a::time) AS one, cn_time(a::time, 2) AS two FROM cells
WHERE file = 'times' AND (cn_time(a::time) IS DISTINCT FROM b OR cn_time(a::time, 2) IS DISTINCT FROM d);

-- Digit strings, but those the table writes with escapes; one the table
-- writes as nothing does not read, unless it is a value with blanks around
-- it, which are no part of a value here as on the command line.
SELECT count(*) AS digits FROM cells WHERE file = 'digits' AND a NOT LIKE '%\\%';
SELECT a, b, cn_digits(a) AS got FROM cells
WHERE file = 'digits' AND a NOT LIKE '%\\%' AND b <> '(empty)' AND cn_digits(a) IS DISTINCT FROM b;
SELECT a, f.* FROM cells,
  pg_temp.fault(format('SELECT cn_digits(%L)', CASE a WHEN '(empty)' THEN '' ELSE a END)) AS f
WHERE file = 'digits' AND a NOT LIKE '%\\%' AND b = '(empty)' AND a = btrim(a) AND f.state <> '22P02';

-- Reading: every accepted text gives its value.
SELECT a AS kind, count(*) FROM cells WHERE file = 'read_accepted' GROUP BY a ORDER BY a;
SELECT b, c, cn_read_amount(b) AS got FROM cells
WHERE file = 'read_accepted' AND a = 'amount' AND cn_read_amount(b) IS DISTINCT FROM c::numeric;
SELECT b, c, cn_read_number(b) AS got FROM cells
WHERE file = 'read_accepted' AND a IN ('number', 'decimal')
  AND cn_read_number(b)::text IS DISTINCT FROM c;
SELECT b, c, cn_read_date(b) AS got FROM cells
WHERE file = 'read_accepted' AND a = 'date' AND c <> '0000-00-00' AND cn_read_date(b) IS DISTINCT FROM c::date;
SELECT b, c, cn_read_time(b) AS got FROM cells
WHERE file = 'read_accepted' AND a = 'time' AND cn_read_time(b) IS DISTINCT FROM c::time;
-- 零年零月零日 is a day before any date PostgreSQL holds.
SELECT b, (pg_temp.fault(format('SELECT cn_read_date(%L)', b))).state FROM cells
WHERE file = 'read_accepted' AND a = 'date' AND c = '0000-00-00';

-- A text read with a caution is refused, at the caution's place and with its reason.
SELECT count(*) AS cautioned FROM cells WHERE file = 'read_cautioned';
SELECT a, b, f.* FROM cells,
  pg_temp.fault(format('SELECT cn_read_%s(%L)', a, b)) AS f
WHERE file = 'read_cautioned'
  AND (f.state <> '22P02' OR f.detail IS DISTINCT FROM format('Character %s: caution: %s.', d, e));

-- A rejected text is refused at its first wrong character with the table's
-- reason: 22003 for a value past the range, 22P02 for anything else. (An
-- empty text is refused before it is read, as the tool refuses it: errors.sql.)
SELECT count(*) AS rejected FROM cells WHERE file = 'read_rejected' AND b NOT LIKE '%\\%' AND b <> '(empty)';
SELECT a, b, f.* FROM cells,
  pg_temp.fault(format('SELECT cn_read_%s(%L)', replace(a, 'decimal', 'number'), b)) AS f
WHERE file = 'read_rejected' AND b NOT LIKE '%\\%' AND b <> '(empty)'
  AND (f.state <> CASE WHEN d LIKE '%beyond%' OR d LIKE '%out of range%' THEN '22003' ELSE '22P02' END
       OR f.detail IS DISTINCT FROM format('Character %s: %s.', c, d));
