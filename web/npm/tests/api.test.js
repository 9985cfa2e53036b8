'use strict';
// The package as JavaScript code calls it: the value types it takes and
// refuses, the options, what read gives back, and both entry points.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { load, ReadError } = require(process.env.CNDIGITS_PACKAGE);

/** The error Call throws; fails when it throws none. */
function thrown(call) {
  try {
    call();
  } catch (error) {
    return error;
  }
  return assert.fail('no error thrown');
}

test('whole numbers and amounts come as decimal strings or BigInt, never as a double', async () => {
  const cn = await load();
  assert.equal(cn.number(-9007199254740993n), cn.number('-9007199254740993'));
  assert.equal(cn.number(8000000000000000000n), '捌佰兆');
  assert.equal(cn.amount(10n), '壹拾元整');
  assert.equal(cn.amount('922337203685477.5807', { round: true }),
    '玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角捌分');
  // A fraction of a fen is rounded, with a caution where it begins, never silently.
  const rounded = thrown(() => cn.amount('0.995'));
  assert.deepEqual([rounded instanceof ReadError, rounded.caution, rounded.text, rounded.position],
    [true, true, '壹元整', 5]);
  assert.equal(cn.amount('1.00'), cn.amount('0.995', { round: true }));
  assert.equal(cn.amount('¥1,234.50'), '壹仟贰佰叁拾肆元伍角整');  // as people write it
  for (const bad of [12, 1.5, null, undefined, {}, ['1']]) {
    assert.throws(() => cn.number(bad), TypeError, String(bad));
    assert.throws(() => cn.amount(bad), TypeError, String(bad));
  }
  // A figure is read exactly: no '+', no exponent, at most four decimals, no
  // grouped figure that begins with 0 (a decimal comma); blanks around it are
  // no part of it, as on the command line, and positions count characters.
  for (const [figure, position] of [['1 2', 2], ['+1', 1], ['1e3', 2], ['1.23456', 7], ['', 1], ['1,23.4', 2],
    ['0,500', 2], ['00,123', 3], [' 1x', 3], ['１２３x', 4], ['\u3000１２３x', 5]]) {
    const error = thrown(() => cn.amount(figure));
    assert.ok(error instanceof ReadError, figure);
    assert.equal(error.position, position, figure);
  }
  assert.equal(cn.amount(' 12 '), '壹拾贰元整');
  assert.equal(cn.amount('\u300012\u00a0'), '壹拾贰元整');
  for (const date of ['20121028x', '20121028年', '20121028-5']) {
    assert.equal(thrown(() => cn.date(date)).position, 9, date);
  }
});

test('a lone surrogate is named by its code point where it stands, in every call and batch', async () => {
  const cn = await load();
  // Counted in characters: the pair 😀 before it is one.
  const reason = 'unexpected U+D800: a lone surrogate is no character';
  const calls = [() => cn.amount('1\ud8002'), () => cn.number('1\ud800'), () => cn.digits('1\ud800'),
    () => cn.date('2\ud800'), () => cn.time('1\ud800'), () => cn.read('壹\ud800元'), () => cn.read('😀\ud800'),
    () => cn.amounts(['1', '1\ud800']), () => cn.dates(['2012-10-28', '2\ud800'])];
  for (const call of calls) {
    const error = thrown(call);
    assert.deepEqual([error instanceof ReadError, error.position, error.reason], [true, 2, reason], String(call));
  }
  assert.equal(thrown(() => cn.read('壹元\udc00')).reason, 'unexpected U+DC00: a lone surrogate is no character');
  assert.deepEqual(cn.amounts(['1', '1\ud800', '2'], { onError: 'empty' }), ['壹元整', '', '贰元整']);
  for (const [args, field] of [[['1\ud800', '壹元整'], 'amount'], [['1', '壹\ud800元'], 'text']]) {
    const error = thrown(() => cn.check(...args));
    assert.deepEqual([error.field, error.position, error.reason], [field, 2, reason]);
  }
});

test('options as the library has them, and unknown ones refused', async () => {
  const cn = await load();
  const cases = [
    ['number', '2010', { liang: true, shortTens: true }, '两仟零拾'],
    ['number', '10', { shortTens: true }, '拾'],
    ['number', '10', {}, '壹拾'],
    ['date', '2012-10-28', undefined, '两仟零壹拾贰年壹拾月贰拾捌日'],
    ['date', '2012-10-28', { style: 'bank' }, '贰零壹贰年零壹拾月贰拾捌日'],
    ['date', '2012-10-28', { style: 'bank', year: 'whole' }, '两仟零壹拾贰年零壹拾月贰拾捌日'],
    ['date', '2012-10-28', { year: 'digits' }, '贰零壹贰年壹拾月贰拾捌日'],
    ['time', '12:30:45', { style: 2 }, '十二点三十分四十五秒'],
    ['time', '12:30', { style: '1' }, '拾贰时叁拾分'],
    ['digits', '.5', undefined, '点伍'],
  ];
  for (const [call, value, opts, want] of cases) assert.equal(cn[call](value, opts), want, `${call} ${value}`);
  assert.throws(() => cn.number('1', { short_tens: true }), /unknown option 'short_tens'/);
  assert.throws(() => cn.number('1', { liang: 'yes' }), TypeError);
  assert.throws(() => cn.date('2012-10-28', { style: 'cheque' }), TypeError);
  assert.throws(() => cn.time('12:00', { style: 3 }), TypeError);
  assert.throws(() => cn.read('壹', { as: 'money' }), TypeError);
});

test('traditional characters and lower case where the library writes them, refused where it does not', async () => {
  const cn = await load();
  const cases = [
    ['number', '1000000000000', { script: 'traditional' }, '壹兆'],
    ['number', '1010', { case: 'lower' }, '一千零一十'],
    ['number', '12', { case: 'lower', script: 'traditional' }, '十二'],
    ['digits', '2012', { case: 'lower' }, '二〇一二'],
    ['date', '2026-12-21', { case: 'lower', year: 'digits' }, '二〇二六年十二月二十一日'],
    ['date', '2012-10-28', { style: 'bank', script: 'traditional' }, '貳零壹貳年零壹拾月貳拾捌日'],
    ['time', '12:30:45', { case: 'lower' }, '十二时三十分四十五秒'],
    ['time', '12:30', { script: 'traditional' }, '拾貳時參拾分'],
    ['amount', '1234.56', { script: 'traditional' }, '壹仟貳佰參拾肆元伍角陸分'],
    ['amount', '107000', { guarded: true }, '壹拾万零柒仟元整'],
  ];
  for (const [call, value, opts, want] of cases) assert.equal(cn[call](value, opts), want, `${call} ${value}`);
  const refused = [
    ['amount', '1', { case: 'lower' }],
    ['amount', '1', { guarded: true, script: 'traditional' }],
    ['date', '2012-01-01', { style: 'bank', case: 'lower' }],
    ['time', '12:00', { style: 2, case: 'lower' }],
    ['number', '1', { script: 'hk' }],
    ['number', '1', { case: 'title' }],
  ];
  for (const [call, value, opts] of refused) assert.throws(() => cn[call](value, opts), TypeError, JSON.stringify(opts));
});

test('read gives the kind, the value in the form the calls take, and a caution', async () => {
  const cn = await load();
  assert.deepEqual(cn.read('负壹拾'), { kind: 'number', value: -10n, caution: null });
  assert.deepEqual(cn.read('人民币壹佰圆正'), { kind: 'amount', value: '100.00', caution: null });
  assert.deepEqual(cn.read('伍分', { as: 'amount' }), { kind: 'amount', value: '0.05', caution: null });
  assert.deepEqual(cn.read('十二点三十分'), { kind: 'time', value: '12:30', caution: null });
  // A caution is never a plain answer: it throws, with what was read, unless accepted.
  const zhao = thrown(() => cn.read('壹兆'));
  assert.deepEqual([zhao instanceof ReadError, zhao.caution, zhao.kind, zhao.value, zhao.position],
    [true, true, 'number', 10n ** 16n, 2]);
  assert.match(zhao.reason, /^兆 without a 万亿 group/);
  assert.equal(zhao.message, `position 2: caution: ${zhao.reason}`);
  const accepted = cn.read('壹兆', { lenient: true });
  assert.equal(accepted.value, 10n ** 16n);
  assert.deepEqual(accepted.caution, { position: 2, reason: zhao.reason });
  const bareTen = thrown(() => cn.read('拾壹万元整'));
  assert.deepEqual([bareTen.caution, bareTen.kind, bareTen.value, bareTen.position], [true, 'amount', '110000.00', 1]);
  assert.throws(() => cn.read('壹兆', { lenient: 1 }), TypeError);
  // Invisible characters named by their code point, as the command line names them.
  assert.equal(thrown(() => cn.read('壹\x1a元整')).reason, 'unknown character U+001A (Ctrl-Z)');
  assert.equal(thrown(() => cn.amount('1\u200b')).reason.split(':')[0], 'unexpected U+200B (zero-width space)');
  const error = thrown(() => cn.read('壹拾元零零伍角整'));
  assert.ok(error instanceof ReadError && error instanceof Error);
  assert.equal(error.position, 5);
  assert.equal(error.message, `position 5: ${error.reason}`);
  assert.equal(cn.check('10.504', '壹拾元零伍角整'), true);
  assert.equal(cn.check(10n, '壹拾元零伍角整'), false);
  assert.throws(() => cn.check('10'), TypeError);
  const caution = thrown(() => cn.check('110000', '拾壹万元整'));
  assert.deepEqual([caution instanceof ReadError, caution.caution, caution.same, caution.position], [true, true, true, 1]);
  assert.equal(cn.check('10000', '拾壹万元整'), false);  // another amount, caution or not
  assert.equal(cn.check('110000', '拾壹万元整', { lenient: true }), true);
  assert.throws(() => cn.check('110000', '拾壹万元整', { round: true }), TypeError);
  // A sign dropped or added is another amount.
  assert.equal(cn.check('-5', '伍元整'), false);
  assert.equal(cn.check('5', '负伍元整'), false);
});

test('every day from 1800 to 2200 in both styles reads back as the day JavaScript counts', async () => {
  const cn = await load();
  const day = new Date(Date.UTC(1800, 0, 1));
  const end = Date.UTC(2200, 11, 31);
  for (; day.getTime() <= end; day.setUTCDate(day.getUTCDate() + 1)) {
    const iso = day.toISOString().slice(0, 10);
    for (const style of ['normal', 'bank']) {
      const text = cn.date(iso, { style });
      const back = cn.read(text);
      if (back.value !== iso || back.kind !== 'date') assert.fail(`${iso} ${style}: ${text} reads as ${back.value}`);
    }
  }
});

test('every second of the day in both styles reads back as itself', async () => {
  const cn = await load();
  const two = (n) => String(n).padStart(2, '0');
  for (let s = 0; s < 86400; s += 1) {
    const figure = `${two(Math.floor(s / 3600))}:${two(Math.floor(s / 60) % 60)}:${two(s % 60)}`;
    for (const style of [1, 2]) {
      const back = cn.read(cn.time(figure, { style }));
      if (back.value !== figure) assert.fail(`${figure} style ${style} reads as ${back.value}`);
    }
  }
});

test('the ES module entry is the same converter', async () => {
  const esm = await import(pathToFileURL(path.join(process.env.CNDIGITS_PACKAGE, 'index.mjs')).href);
  assert.equal(esm.load, load);
  assert.equal(esm.ReadError, ReadError);
  assert.equal((await esm.load()).amount('0.05'), '伍分');
  assert.equal(await esm.default.load(), await load());
});

/** The answer of one single call: its text, or the error it throws. */
function single(call) {
  try {
    return call();
  } catch (error) {
    return error;
  }
}

/** Values of every sort a batch meets, the good and the bad mixed. */
function sample(kind) {
  let seed = 4242;
  const next = (n) => (seed = (seed * 48271) % 2147483647) % n;  // exact in doubles
  const two = (n) => String(n).padStart(2, '0');
  const out = [];
  for (let i = 0; i < 6000; i += 1) {
    const digits = 1 + next(20);
    let whole = String(next(10));
    for (let d = 1; d < digits; d += 1) whole += String(next(10));
    const sign = next(5) === 0 ? '-' : '';
    if (kind === 'number') out.push(next(7) === 0 ? BigInt(sign + whole) : sign + whole);
    if (kind === 'amount') out.push(`${sign}${whole.slice(0, 1 + next(16))}${next(3) ? '.' + String(next(100000)).slice(0, next(6)) : ''}`);
    if (kind === 'date') out.push(`${String(next(10001)).padStart(4, '0')}-${two(next(14))}-${two(next(33))}`);
    if (kind === 'time') out.push(`${two(next(26))}:${two(next(62))}${next(2) ? ':' + two(next(62)) : ''}`);
  }
  const odd = {
    number: ['', '-', '1,234', '1,23', ' 1', '+1', '8000000000000000001', '-9223372036854775808', '１２', '1\0', 12, null,
      '-0', '000000000000000', '999999999999999', '-999999999999999', '1000000000000000', '9007199254740993', '1-',
      '1.0', '1/', ':1', '--1'],
    amount: ['0.995', '1.23456', '¥1,234.50', '1.', '.5', '922337203685477.5808', 'abc', '0.005', 1.5, {}],
    date: ['2012-02-30', '0000-00-00', '2012/10/28', '2012年10月28日', '20121028', '', '2012-10-28\0', 20121028],
    time: ['24:00', '9时5分', '12:30:60', '', '12:3', '12:30:45:00', 1230],
  }[kind];
  for (let i = 0; i < odd.length; i += 1) out.splice(37 * i + 5, 0, odd[i]);
  return out;
}

test('a batch call gives for every value what its single call gives, errors included', async () => {
  const cn = await load();
  const runs = [
    ['number', 'numbers', [undefined, { liang: true, shortTens: true }, { script: 'traditional', case: 'lower' }]],
    ['amount', 'amounts', [undefined, { round: true }, { guarded: true }, { script: 'traditional' }]],
    ['date', 'dates', [undefined, { style: 'bank' }, { year: 'digits', case: 'lower' }]],
    ['time', 'times', [undefined, { style: 2 }, { script: 'traditional' }]],
  ];
  for (const [one, many, optionSets] of runs) {
    const values = sample(one);
    for (const opts of optionSets) {
      const what = `${many} ${JSON.stringify(opts)}`;
      const singles = values.map((v) => single(() => cn[one](v, opts)));
      const failures = singles.filter((s) => s instanceof Error).length;
      assert.ok(failures > 10 && failures < values.length / 2, `${what}: ${failures} errors in the sample`);
      // onError 'empty': '' for exactly the values whose single call throws.
      const empty = cn[many](values, { ...opts, onError: 'empty' });
      assert.equal(empty.length, values.length, what);
      for (let i = 0; i < values.length; i += 1) {
        const want = singles[i] instanceof Error ? '' : singles[i];
        if (empty[i] !== want) assert.fail(`${what} value ${i} (${String(values[i])}): ${empty[i]} / ${want}`);
      }
      // By default the first such value throws its single call's error, with its index.
      const first = singles.findIndex((s) => s instanceof Error);
      const error = thrown(() => cn[many](values, opts));
      const want = singles[first];
      assert.deepEqual([error.constructor, error.index, error.position, error.reason, error.caution, error.text],
        [want.constructor, first, want.position, want.reason, want.caution, want.text], what);
      assert.equal(error.message, `value ${first}: ${want.message}`, what);
      // The values before it, alone, give their texts.
      assert.deepEqual(cn[many](values.slice(0, first), opts), singles.slice(0, first), what);
    }
  }
});

test('the figures the package reads itself read as the converter reads them', async () => {
  const cn = await load();
  // A blank in front is no part of a figure, but takes it past the package's
  // own reading of plain figures to the converter's: both must agree, on the
  // text or on the error.
  const edges = ['-0', '-0.0', '-0.00', '-0.5', '0.05', '007', '-007.10', '1.', '.5', '-', '-.5', '1.5.', '1..5', '1.x',
    '1.-5', '1-', '--1', '9999999999999.99', '99999999999999.99', '999999999999999', '1000000000000000', '9007199254740993',
    '1.2.', '0.', '12a', '1e3', '0x10', 'Infinity', ' ', '１', '1/2', '1:2', '1;2'];
  for (const [one, optionSets] of [['number', [undefined, { liang: true, shortTens: true }]],
    ['amount', [undefined, { guarded: true }, { round: true }]]]) {
    const values = [...edges, ...sample(one).filter((v) => typeof v === 'string')];
    for (const opts of optionSets) {
      for (const v of values) {
        const plain = single(() => cn[one](v, opts));
        const read = single(() => cn[one](` ${v}`, opts));
        const what = `${one} ${JSON.stringify(opts)} '${v}'`;
        if (!(plain instanceof Error)) {
          assert.equal(plain, read, what);
          continue;
        }
        assert.ok(read instanceof Error, what);
        assert.deepEqual([read.constructor, read.reason], [plain.constructor, plain.reason], what);
      }
    }
  }
});

test('a batch takes any iterable, and refuses anything else', async () => {
  const cn = await load();
  function* figures() {
    yield '1';
    yield 2n;
  }
  assert.deepEqual(cn.numbers(figures()), ['壹', '贰']);
  assert.deepEqual(cn.amounts(new Set(['0.05'])), ['伍分']);
  assert.deepEqual(cn.dates([]), []);
  for (const bad of ['2012-10-28', 12, null, undefined, { length: 1 }]) assert.throws(() => cn.dates(bad), TypeError);
  assert.throws(() => cn.times(['12:00'], { onError: 'skip' }), /unknown onError 'skip'/);
  assert.throws(() => cn.amounts(['1'], { round: 'yes' }), TypeError);
  // A hole in an array is no figure, as undefined is none; a typed array is an iterable of its numbers.
  // eslint-disable-next-line no-sparse-arrays
  assert.deepEqual(cn.amounts(['1', , '2'], { onError: 'empty' }), ['壹元整', '', '贰元整']);
  // eslint-disable-next-line no-sparse-arrays
  assert.equal(thrown(() => cn.numbers(['1', , '2'])).index, 1);
  assert.deepEqual(cn.numbers(new BigInt64Array([5n, -3n])), ['伍', '负叁']);
  // A value the batch leaves to its single call, before the others: their answers stay theirs.
  assert.deepEqual(cn.numbers([1n, '-0', 2n, '3', '1'.repeat(16)]), [1n, '-0', 2n, '3', '1'.repeat(16)].map((v) => cn.number(v)));
  assert.deepEqual(cn.amounts([1n, '-0.5', ' 2', '3']), ['壹元整', '负伍角整', '贰元整', '叁元整']);
  // Long values go one by one, with the same answers.
  const long = '1'.repeat(400000);
  assert.deepEqual(cn.numbers(['1', long, '2'], { onError: 'empty' }), ['壹', '', '贰']);
});
