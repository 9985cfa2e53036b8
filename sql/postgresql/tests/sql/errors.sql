-- Errors as rows of (SQLSTATE, message, detail, hint): 22P02 for a text that
-- does not read, with the character and why; 22003 for a value past the
-- range and for a fraction of a fen; 22023 for an unknown option.
CREATE EXTENSION IF NOT EXISTS cndigits;
SET datestyle = ISO;
CREATE FUNCTION pg_temp.fault(query text, OUT state text, OUT message text, OUT detail text, OUT hint text)
LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE query;
  state := '00000';
EXCEPTION WHEN OTHERS THEN
  GET STACKED DIAGNOSTICS state = RETURNED_SQLSTATE, message = MESSAGE_TEXT, detail = PG_EXCEPTION_DETAIL,
                          hint = PG_EXCEPTION_HINT;
END $$;

\x on
SELECT q AS query, f.* FROM unnest(ARRAY[
  -- Texts that do not read.
  $$SELECT cn_read_amount('壹拾x元')$$,
  $$SELECT cn_read_amount('')$$,
  $$SELECT cn_read_amount('壹拾元')$$,
  $$SELECT cn_read_number('壹百')$$,
  $$SELECT cn_read_date('贰零壹贰年拾叁月壹日')$$,
  $$SELECT cn_read_time('贰拾伍时零分')$$,
  $$SELECT cn_digits('12x')$$,
  $$SELECT cn_digits(E'1\t2')$$,
  $$SELECT cn_digits('')$$,
  -- Texts read with a caution.
  $$SELECT cn_read_amount('拾壹万元整')$$,
  $$SELECT cn_read_number('壹兆')$$,
  -- Values past the range.
  $$SELECT cn_amount(922337203685478)$$,
  $$SELECT cn_amount(-922337203685478)$$,
  $$SELECT cn_amount(1e20)$$,
  $$SELECT cn_amount('NaN')$$,
  $$SELECT cn_amount('Infinity')$$,
  $$SELECT cn_number(8000000000000000001)$$,
  $$SELECT cn_number(-9223372036854775808)$$,
  $$SELECT cn_date('10000-01-01')$$,
  $$SELECT cn_date('0001-01-01 BC')$$,
  $$SELECT cn_date('infinity')$$,
  $$SELECT cn_time('24:00:00')$$,
  $$SELECT cn_read_amount('壹兆元整')$$,
  $$SELECT cn_read_number('贰仟兆')$$,
  $$SELECT cn_read_date('零年零月零日')$$,
  $$SELECT cn_check(1e20, '壹元整')$$,
  -- A fraction of a fen.
  $$SELECT cn_amount(1234.565)$$,
  $$SELECT cn_amount(0.0049)$$,
  $$SELECT cn_amount(-0.00001)$$,
  $$SELECT cn_amount(1.2305)$$,
  $$SELECT cn_amount(922337203685477.5807)$$,
  -- Options.
  $$SELECT cn_date('2012-10-28', 'cheque')$$,
  $$SELECT cn_time('12:30', 3)$$
]) AS q, pg_temp.fault(q) AS f;
\x off
