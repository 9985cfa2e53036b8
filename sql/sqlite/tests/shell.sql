-- The extension from the sqlite3 shell, as a user meets it (.load cndigits).
.headers on
.mode list
-- Writing, with the options, from the three kinds of value: INTEGER, REAL
-- (read as the text SQLite gives it) and TEXT (as people write figures).
SELECT cn_amount(1234.56) AS real, cn_amount('1,234.56') AS text, cn_amount(107000) AS integer,
       cn_amount(107000, 'guarded') AS guarded, cn_amount('¥10.5') AS marked;
SELECT cn_number(2012) AS number, cn_number('-10') AS negative, cn_digits('3.14') AS digits;
SELECT cn_date('2012-10-28') AS normal, cn_date('2012-10-28', 'bank') AS bank, cn_date('2012/1/5', 'normal') AS slashes;
SELECT cn_time('12:30:45') AS one, cn_time('12:30:45', 2) AS two, cn_time('9时5分') AS as_written;
-- Reading: the figure that `cndigits read` prints, by the text's marks.
SELECT cn_read('壹仟贰佰叁拾肆元伍角陆分') AS amount, cn_read('贰零壹贰年零壹拾月贰拾捌日') AS date,
       cn_read('十二点三十分') AS time, cn_read('负壹拾') AS number, cn_read('壹仟点零壹零') AS decimal;
-- Checking: 1 or 0, and the four words.
SELECT cn_check(10, '壹拾元整') AS same, cn_check(10.01, '壹拾元整') AS other, cn_check(10, 'x') AS unreadable,
       cn_check(110000, '拾壹万元整') AS caution;
SELECT column1 AS amount, column2 AS written, cn_check_status(column1, column2) AS status
FROM (VALUES (10, '壹拾元整'), (10.01, '壹拾元整'), ('10.00', '壹拾x元'), (110000, '拾壹万元整'),
             (10000, '拾壹万元整'), ('10.005', '壹拾元零壹分'));
-- NULL gives NULL, for every argument.
SELECT cn_amount(NULL) IS NULL, cn_amount(1, NULL) IS NULL, cn_number(NULL) IS NULL, cn_digits(NULL) IS NULL,
       cn_date(NULL) IS NULL, cn_date('2012-10-28', NULL) IS NULL, cn_time(NULL) IS NULL,
       cn_time('12:00', NULL) IS NULL, cn_read(NULL) IS NULL, cn_check(NULL, '壹元整') IS NULL,
       cn_check(1, NULL) IS NULL, cn_check_status(NULL, '壹元整') IS NULL, cn_check_status(1, NULL) IS NULL;
-- Errors name the function, the character and why; each stops its statement only.
SELECT cn_read('壹拾x元');
SELECT cn_read('拾壹万元整');
SELECT cn_read('壹兆');
SELECT cn_amount(1234.565);
SELECT cn_amount('922337203685477.5808');
SELECT cn_amount('12a');
SELECT cn_amount(1, 'guard');
SELECT cn_number(9000000000000000000);
SELECT cn_date('28/10/2012');
SELECT cn_date('2012-10-28', 'cheque');
SELECT cn_time('24:00');
SELECT cn_time('12:00', 3);
SELECT cn_time('12:00', '2') AS style_as_text;
SELECT cn_time('12:00', 2.5);
SELECT cn_digits('3,14');
SELECT cn_check('x', '壹元整');
SELECT cn_read('壹拾元整' || char(0) || '伍角');
SELECT 'after the errors' AS still;
