-- Each function on worked examples, its options, and NULL.
CREATE EXTENSION IF NOT EXISTS cndigits;
SET datestyle = ISO;

-- Every function answers from its arguments alone, gives NULL for NULL and
-- may run in a parallel worker.
SELECT p.proname, pg_get_function_arguments(p.oid) AS arguments, pg_get_function_result(p.oid) AS result,
       p.provolatile = 'i' AS immutable, p.proisstrict AS strict, p.proparallel = 's' AS parallel_safe
FROM pg_proc p JOIN pg_depend d ON d.objid = p.oid AND d.deptype = 'e'
JOIN pg_extension e ON e.oid = d.refobjid AND e.extname = 'cndigits'
ORDER BY p.proname;

-- Writing, each with the case that shows its rule.
SELECT cn_amount(1234.56) AS amount, cn_amount(10.5) AS half_yuan, cn_amount(-0.05) AS negative,
       cn_amount(0) AS zero, cn_amount(1234.5600) AS four_places, cn_amount(1234.56000000) AS more_zeros;
SELECT cn_amount(107000) AS plain, cn_amount(107000, true) AS guarded, cn_amount(100001000, guarded => true) AS guarded_yi;
SELECT cn_amount(922337203685477.58) AS top, cn_amount(-922337203685477.58) AS bottom;
SELECT cn_number(2012) AS year, cn_number(-10) AS negative, cn_number(0) AS zero,
       cn_number(8000000000000000000) AS top, cn_number(-8000000000000000000) AS bottom;
SELECT cn_digits('3.14') AS pi, cn_digits('007') AS leading_zeros, cn_digits('.5') AS point_first;
-- A text longer than any amount's: the module asks the library again with room for all of it.
SELECT cn_digits(repeat('1234567890', 1000)) = repeat('壹贰叁肆伍陆柒捌玖零', 1000) AS long_digits;
SELECT cn_read_number('壹点' || repeat('贰零', 1000)) = ('1.' || repeat('20', 1000))::numeric AS long_decimal;
SELECT cn_date('2012-10-28') AS normal, cn_date('2012-10-28', 'bank') AS bank,
       cn_date(date '2000-01-01', 'bank') AS bank_january, cn_date(date '0001-01-01') AS first_day,
       cn_date(date '9999-12-31') AS last_day;
SELECT cn_time('12:30:45') AS one, cn_time('12:30:45', 2) AS two, cn_time('00:00:00') AS midnight,
       cn_time('23:59:59.999999') AS seconds_truncated;

-- Reading back what was written, and as others write.
SELECT cn_read_amount('壹仟贰佰叁拾肆元伍角陆分') AS amount, cn_read_amount('人民币壹拾元整') AS marked,
       cn_read_amount('负伍分') AS negative, cn_read_amount('壹拾万零柒仟元整') AS guarded;
SELECT cn_read_number('贰仟零壹拾贰') AS number, cn_read_number('负壹拾') AS negative,
       cn_read_number('壹仟点零壹零') AS decimal, cn_read_number('一千零一十') AS everyday,
       cn_read_number('捌佰兆零壹万亿') AS big;
SELECT cn_read_date('贰零壹贰年零壹拾月贰拾捌日') AS bank, cn_read_date('两仟零壹拾贰年壹拾月贰拾捌日') AS normal,
       cn_read_date('二〇二六年十二月二十一日') AS everyday;
SELECT cn_read_time('拾贰时叁拾分肆拾伍秒') AS one, cn_read_time('十二点三十分四十五秒') AS two,
       cn_read_time('拾贰时叁拾分') AS no_seconds;

-- Every written amount reads back as itself, over a range that crosses each unit.
SELECT count(*) AS round_trips FROM generate_series(-2000, 200000, 7) AS i
WHERE cn_read_amount(cn_amount(i * 13.07)) = i * 13.07 AND cn_read_amount(cn_amount(i * 13.07, true)) = i * 13.07;

-- Checking: the four answers, as the command-line tool's exit statuses 0, 1, 2 and 4.
SELECT amount, written, cn_check(amount, written), cn_check_status(amount, written)
FROM (VALUES (10.00, '壹拾元整'),        -- same
             (10.01, '壹拾元整'),        -- another amount
             (10.005, '壹拾元零壹分'),   -- compared to the fen, halves away from zero
             (10.00, '壹拾x元'),         -- does not read
             (110000, '拾壹万元整'),     -- the amount, with a caution: a bare 拾
             (10000, '拾壹万元整'),      -- another amount, with a caution: other
             (1, ''),                    -- empty
             (0, '零元整')) AS c(amount, written);
-- An auditor's query goes on past every unreadable text.
SELECT cn_check_status(x, t), count(*)
FROM (SELECT i::numeric AS x, CASE i % 3 WHEN 0 THEN cn_amount(i) WHEN 1 THEN cn_amount(i + 1) ELSE 'x' END AS t
      FROM generate_series(1, 3000) AS i) AS s
GROUP BY 1 ORDER BY 1;

-- NULL in, NULL out, for every argument of every function.
SELECT cn_amount(NULL) IS NULL AS amount, cn_amount(1, NULL) IS NULL AS amount_guarded,
       cn_number(NULL) IS NULL AS number, cn_digits(NULL) IS NULL AS digits,
       cn_date(NULL) IS NULL AS date, cn_date('2012-10-28', NULL) IS NULL AS date_style,
       cn_time(NULL) IS NULL AS time, cn_time('12:00', NULL) IS NULL AS time_style,
       cn_read_amount(NULL) IS NULL AS read_amount, cn_read_number(NULL) IS NULL AS read_number,
       cn_read_date(NULL) IS NULL AS read_date, cn_read_time(NULL) IS NULL AS read_time,
       cn_check(NULL, '壹元整') IS NULL AS check_amount, cn_check(1, NULL) IS NULL AS check_text,
       cn_check_status(NULL, '壹元整') IS NULL AS status_amount, cn_check_status(1, NULL) IS NULL AS status_text;
