'use strict';
// The package against the command-line tool's table of invocations
// (tools/cndigits/tests/invocations.tsv): every row whose command line has a
// call in the package is made through the package, value by value, and must
// give what the program printed, the same error at the same character, and
// the same caution. Rows the package has no call for (help, version, the
// locale's own encoding) are left out by name.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { load, ReadError } = require(process.env.CNDIGITS_PACKAGE);

const table = process.env.CNDIGITS_INVOCATIONS;

/** A cell's bytes (\n, \t, \r and \xHH escapes) as text; null when they are not UTF-8. */
function unescape(cell) {
  if (cell === '(empty)') return '';
  const bytes = [];
  for (let i = 0; i < cell.length;) {
    const escape = cell.slice(i).match(/^\\(n|t|r|x([0-9a-fA-F]{2}))/);
    if (escape) {
      bytes.push(escape[2] ? parseInt(escape[2], 16) : { n: 10, t: 9, r: 13 }[escape[1]]);
      i += escape[0].length;
    } else {
      const c = cell.codePointAt(i);
      bytes.push(...Buffer.from(String.fromCodePoint(c)));
      i += c > 0xFFFF ? 2 : 1;
    }
  }
  try {
    return new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(Uint8Array.from(bytes));
  } catch {
    return null;
  }
}

function rows() {
  return fs.readFileSync(table, 'utf8').split('\n')
    .map((line, index) => ({ line, number: index + 1 }))
    .filter(({ line }) => line && !line.startsWith('#'))
    .map(({ line, number }) => {
      const [name, where, environment, args, input, output, errors, status] = line.split('\t');
      return { name, number, where, environment, args: args === '(empty)' ? [] : args.split(' '),
        input: unescape(input), output, errors: errors === '(empty)' ? '' : errors, status: Number(status) };
    });
}

/** The command line as one package call per value: { calls: [{ call, value }], usage } or a reason to leave it out. */
function translate(row) {
  const args = [...row.args];
  if (args[0] === '--locale') return { skip: 'the locale\'s own encoding' };
  if (row.output === '(full)') return { skip: 'no output to fill' };
  if (args.some((a) => /^--(csv|header|delimiter)/.test(a))) return { skip: 'CSV is the command line\'s' };
  if (row.input === null || unescape(row.output) === null) return { skip: 'bytes that are not UTF-8' };
  const command = args.shift();
  const opts = {};
  const values = [];
  let usage = null;
  let ended = false;
  const take = (arg, name) => (arg.includes('=') ? arg.slice(arg.indexOf('=') + 1) : args.shift());
  while (args.length) {
    const arg = args.shift();
    if (ended || !arg.startsWith('--')) { values.push(arg); continue; }
    if (arg === '--') { ended = true; continue; }
    const name = arg.replace(/=.*/, '');
    if (command === 'number' && name === '--liang') opts.liang = true;
    else if (command === 'number' && name === '--short-tens') opts.shortTens = true;
    else if ((command === 'date' || command === 'time') && name === '--style') {
      const style = take(arg);
      opts.style = command === 'time' && /^\d+$/.test(style) ? Number(style) : style;
    } else if (command === 'date' && name === '--year') opts.year = take(arg) === 'whole' ? 'whole' : 'digits';
    else if (command === 'read' && name === '--as') opts.as = take(arg);
    else if (command === 'amount' && name === '--guarded') opts.guarded = true;
    else if (name === '--script') opts.script = take(arg);
    else if (name === '--case') opts.case = take(arg);
    else if (['--help', '--version'].includes(name)) return { skip: 'no call prints help or a version' };
    else usage = { option: name, opts: { ...opts, [name.slice(2)]: true } };
  }
  if (!['number', 'digits', 'date', 'time', 'amount', 'read', 'check'].includes(command)) {
    return { skip: 'no such call' };
  }
  if (values.length === 0 && command !== 'check') {
    // The program reads a line as it reads an argument: a byte-order mark at
    // the start and the CR of a CR LF dropped. The blanks around a value stay:
    // the package takes them as the program does, and counts them in positions.
    const lines = row.input.replace(/^\ufeff/, '').split('\n').map((l) => l.replace(/\r$/, ''));
    if (lines[lines.length - 1] === '') lines.pop();
    values.push(...lines);
  }
  if (command === 'number' && values.some((v) => v.includes('.'))) {
    return { skip: 'decimals are the command line\'s (the package writes whole numbers)' };
  }
  return { command, opts: usage ? usage.opts : opts, values, usage };
}

/** The stderr pattern's report about value K (1-based): { position, reason, caution } or null. */
function reported(row, k) {
  const m = row.errors.match(/(?:line|argument|TEXT|AMOUNT) ?(\d*),? position (\d+|\[0-9\]\+): (caution: )?(.*)$/);
  if (!m) return null;
  if (m[1] && Number(m[1]) !== k) return null;
  return { position: /^\d+$/.test(m[2]) ? Number(m[2]) : null, caution: Boolean(m[3]),
    reason: new RegExp('^' + m[4].replace(/\$$/, '')) };
}

const expectedLines = (row) => unescape(row.output).replace(/^\ufeff/, '').split('\n').slice(0, -1)
  .map((l) => l.replace(/\r$/, ''));

test('the package gives what cndigits prints, row by row of its table', async (t) => {
  const cn = await load();
  let made = 0;
  for (const row of rows()) {
    const plan = translate(row);
    if (plan.skip) { t.diagnostic(`left out ${row.name}: ${plan.skip}`); continue; }
    made += 1;
    await t.test(`${row.number} ${row.name}`, () => {
      const { command, opts, values } = plan;
      if (row.status === 3 && command !== 'check') {
        // A command line the program refuses: the call refuses its options the same way.
        assert.throws(() => cn[command](values[0] ?? '1', opts), TypeError);
        return;
      }
      if (command === 'check') {
        if (values.length !== 2) { assert.throws(() => cn.check(...values), TypeError); return; }
        if (row.status === 0 || row.status === 1) { assert.equal(cn.check(values[0], values[1], opts), row.status === 0); return; }
        let caught = null;
        try { cn.check(values[0], values[1], opts); } catch (error) { caught = error; }
        assert.ok(caught instanceof ReadError, 'a ReadError');
        if (row.status === 4) {
          // The same amount, read with a caution: never a plain true.
          const report = reported(row, 0);
          assert.deepEqual([caught.caution, caught.same, caught.field], [true, true, 'text']);
          assert.equal(caught.position, report.position);
          assert.match(caught.reason, report.reason);
          return;
        }
        // The program names the argument at fault: AMOUNT (status 3) or TEXT (status 2).
        assert.equal(caught.field, row.status === 3 ? 'amount' : 'text');
        const report = reported(row, 0);
        if (report && report.position !== null) assert.equal(caught.position, report.position);
        return;
      }
      const want = expectedLines(row);
      assert.equal(want.length, values.length, 'one output line per value');
      values.forEach((value, index) => {
        const report = reported(row, index + 1);
        if (report && report.caution && command === 'amount') {
          // A fraction of a fen: the text, rounded, with a caution, never as a plain answer.
          const caught = (() => { try { cn.amount(value, opts); } catch (error) { return error; } return null; })();
          assert.ok(caught instanceof ReadError && caught.caution, `${value}: a caution`);
          assert.equal(caught.text, want[index]);
          assert.equal(caught.position, report.position);
          assert.match(caught.reason, report.reason);
          return;
        }
        if (want[index] === '') {
          let caught = null;
          try { cn[command](value, opts); } catch (error) { caught = error; }
          assert.ok(caught instanceof ReadError, `${value}: a ReadError`);
          if (report && !report.caution) {
            if (report.position !== null) assert.equal(caught.position, report.position, `${value}: position`);
            assert.match(caught.reason, report.reason);
          }
          return;
        }
        if (command === 'amount' && row.status === 4) {
          // A row with cautions: a value may come with one too, its text rounded as printed.
          let caught = null;
          try { assert.equal(cn.amount(value, opts), want[index], value); } catch (error) { caught = error; }
          if (caught) assert.equal(caught.text, want[index], value);
          return;
        }
        if (command === 'read' && report && report.caution) {
          // Read with a caution: a ReadError with what was read, the reading itself when accepted.
          const caught = (() => { try { cn.read(value, opts); } catch (error) { return error; } return null; })();
          assert.ok(caught instanceof ReadError && caught.caution, `${value}: a caution`);
          assert.equal(String(caught.value), want[index], value);
          assert.equal(caught.position, report.position);
          assert.match(caught.reason, report.reason);
          const got = cn.read(value, { ...opts, lenient: true });
          assert.deepEqual([String(got.value), got.caution], [want[index], { position: caught.position, reason: caught.reason }]);
          return;
        }
        const got = cn[command](value, command === 'read' && row.status === 4 ? { ...opts, lenient: true } : opts);
        if (command === 'read') {
          assert.equal(String(got.value), want[index], value);
          if (row.status !== 4) assert.equal(got.caution, null, `${value}: no caution`);
        } else {
          assert.equal(got, want[index], value);
        }
      });
    });
  }
  assert.ok(made >= 30, `only ${made} rows made through the package`);
});
