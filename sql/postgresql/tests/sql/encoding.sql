-- A database in another encoding than UTF-8 (EUC_CN, which holds every
-- character of the simplified numerals): texts come in and go out in the
-- database's encoding, and the answers are those of a UTF-8 database.
CREATE DATABASE cndigits_euc_cn ENCODING 'EUC_CN' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0;
\c cndigits_euc_cn
SET client_encoding = 'UTF8';
CREATE EXTENSION cndigits;
SELECT current_setting('server_encoding') AS server, cn_amount(1234.56) AS amount,
       cn_date('2012-10-28', 'bank') AS bank, cn_time('12:30:45', 2) AS two;
SELECT cn_read_amount('壹仟贰佰叁拾肆元伍角陆分') AS amount, cn_check_status(10, '拾元整') AS caution;
SELECT convert_to(cn_amount(10), 'EUC_CN') AS bytes_in_euc_cn;
-- The position is counted in characters, whatever their bytes.
SELECT cn_read_amount('壹拾x元');
\c regression
DROP DATABASE cndigits_euc_cn;
-- A database whose encoding cannot hold the numerals refuses to write them.
CREATE DATABASE cndigits_latin1 ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0;
\c cndigits_latin1
SET client_encoding = 'UTF8';
CREATE EXTENSION cndigits;
SELECT cn_amount(10);
\c regression
DROP DATABASE cndigits_latin1;
