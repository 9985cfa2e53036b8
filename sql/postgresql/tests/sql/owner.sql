-- The extension is trusted: the owner of a database, no superuser, creates
-- it and uses it there; another role may call its functions but not drop it.
CREATE ROLE cndigits_owner LOGIN;
CREATE ROLE cndigits_clerk LOGIN;
CREATE DATABASE cndigits_owned OWNER cndigits_owner;
\c cndigits_owned cndigits_owner
SELECT rolsuper FROM pg_roles WHERE rolname = current_user;
CREATE EXTENSION cndigits;
SELECT cn_amount(1234.56), cn_check_status(110000, '拾壹万元整');
\c cndigits_owned cndigits_clerk
SELECT cn_date('2012-10-28', 'bank');
DROP EXTENSION cndigits;
\c regression postgres
DROP DATABASE cndigits_owned;
DROP ROLE cndigits_owner;
DROP ROLE cndigits_clerk;
