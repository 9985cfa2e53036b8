'use strict';
// The npm package cndigits against n2words (pure JavaScript, its zh-Hans-CN
// speller with the financial numerals) and nzh, in one node process, on the
// same values:
//  - per call: amounts (n2words' toCurrency, nzh's toMoney without its 人民币)
//    and whole numbers (toCardinal, encodeB);
//  - per value of a batch call (amounts, numbers, dates, times of 10,000
//    values): amounts and whole numbers against the same peers; dates and
//    times, which the peers do not write, against n2words spelling their
//    three parts (年月日, 时分秒) with toCardinal.
// A cndigits call includes its crossing into WebAssembly and back, the
// strings converted both ways.
//
// Two floors under the batch calls, in plain JavaScript, show what no batch
// call can go below: making the answer strings alone (given their UTF-16
// units one after another in memory, as a batch call has them once spelled,
// made in the cheapest way measured: a Buffer decoding of at most 32,768
// units at a time, each answer a slice of it), and reading the whole numbers'
// figures alone into doubles. Spelling adds to both.
//
//   bash bench/npm_call_bench.sh   (installs the peers into build/npm-peers, runs this)
//
// Rounds are interleaved (each round times every contender once, in turn);
// each line gives the median nanoseconds a value over the rounds, and each
// ratio the median of the rounds' own ratios with their least and greatest.
// A contender's timed pass follows an untimed one of its own: the collection
// of the garbage the contender before it left (nzh leaves the most) and the
// caches it filled fall on that pass, not on whichever call was timed next.

const path = require('node:path');

const packageDir = path.resolve(process.argv[2] || 'build/wasm/npm');
const peers = process.argv[3] || 'build/npm-peers';
const rounds = Number(process.argv[4] || 7);
const { load } = require(packageDir);
const Nzh = require(require.resolve('nzh', { paths: [peers] }));

/** Figures of 1 to 12 whole digits, uniformly many digits, with two decimals when asked. */
function figures(count, decimals, seed) {
  const next = () => (seed = (seed * 48271) % 2147483647);  // exact in doubles
  const out = [];
  for (let i = 0; i < count; i += 1) {
    const digits = 1 + (next() % 12);
    let whole = String(1 + (next() % 9));
    for (let d = 1; d < digits; d += 1) whole += String(next() % 10);
    out.push(decimals ? `${whole}.${String(next() % 100).padStart(2, '0')}` : whole);
  }
  return out;
}

function days(count, seed) {
  const next = () => (seed = (seed * 48271) % 2147483647);  // exact in doubles
  const out = [];
  for (let i = 0; i < count; i += 1) {
    const d = new Date(Date.UTC(1900, 0, 1) + (next() % 73000) * 86400000);
    out.push(d.toISOString().slice(0, 10));
  }
  return out;
}

function clockTimes(count, seed) {
  const next = () => (seed = (seed * 48271) % 2147483647);  // exact in doubles
  const two = (n) => String(n).padStart(2, '0');
  const out = [];
  for (let i = 0; i < count; i += 1) {
    const s = next() % 86400;
    out.push(`${two(Math.floor(s / 3600))}:${two(Math.floor(s / 60) % 60)}:${two(s % 60)}`);
  }
  return out;
}

/** A pass that makes the strings of Answers, as described above. */
function stringsOnly(answers) {
  const lengths = Int32Array.from(answers, (a) => a.length);
  const total = lengths.reduce((a, b) => a + b, 0);
  const bytes = Buffer.alloc(2 * total);
  let at = 0;
  for (const a of answers) at += bytes.write(a, 2 * at, 'utf16le') / 2;
  return () => {
    const out = new Array(lengths.length);
    let piece = '';
    let pieceAt = 0;
    let from = 0;
    for (let i = 0; i < lengths.length; i += 1) {
      const to = from + lengths[i];
      if (to > pieceAt + piece.length) {
        pieceAt = from;
        piece = bytes.toString('utf16le', 2 * from, 2 * Math.min(total, Math.max(to, from + 32768)));
      }
      out[i] = piece.slice(from - pieceAt, to - pieceAt);
      from = to;
    }
    return out.length;
  };
}

/** A pass that reads the figures (digits, an optional '-', a '.' passed over:
 *  an amount of two decimals in fen) into doubles. */
function figuresOnly(figures) {
  const values = new Float64Array(figures.length);
  return () => {
    for (let i = 0; i < figures.length; i += 1) {
      const f = figures[i];
      const negative = f.charCodeAt(0) === 45;
      let value = 0;
      for (let k = negative ? 1 : 0; k < f.length; k += 1) {
        const digit = f.charCodeAt(k) - 48;
        if (digit === -2) continue;  // '.'
        if (digit < 0 || digit > 9) return -1;
        value = value * 10 + digit;
      }
      values[i] = negative ? -value : value;
    }
    return values.length;
  };
}

let sink = 0;
/** Nanoseconds a value of one pass of Run over Count values. */
function once(run, count) {
  const start = process.hrtime.bigint();
  sink += run();
  return Number(process.hrtime.bigint() - start) / count;
}
const each = (values, call) => () => {
  let n = 0;
  for (const v of values) n += call(v).length;
  return n;
};
const batch = (values, call) => () => call(values).length;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const spread = (xs) => `${median(xs).toFixed(2)}x (${Math.min(...xs).toFixed(2)}-${Math.max(...xs).toFixed(2)})`;

(async () => {
  const n2words = await import(require.resolve('n2words/zh-Hans-CN', { paths: [peers] }));
  const cn = await load();
  const amounts = figures(10000, true, 12345);
  const numbers = figures(10000, false, 54321);
  const dates = days(10000, 777);
  const times = clockTimes(10000, 999);
  const nzh = Nzh.cn;
  const card = n2words.toCardinal;
  const n2Date = (v) => `${card(v.slice(0, 4))}年${card(v.slice(5, 7))}月${card(v.slice(8, 10))}日`;
  const n2Time = (v) => `${card(v.slice(0, 2))}时${card(v.slice(3, 5))}分${card(v.slice(6, 8))}秒`;

  // The same answers first: each batch value is the single call's.
  const same = (a, b, what) => {
    for (let i = 0; i < a.length; i += 1) if (a[i] !== b[i]) throw new Error(`${what} ${i}: ${a[i]} / ${b[i]}`);
  };
  if (cn.amounts) same(cn.amounts(amounts), amounts.map((v) => cn.amount(v)), 'amounts');
  if (cn.numbers) same(cn.numbers(numbers), numbers.map((v) => cn.number(v)), 'numbers');
  if (cn.dates) same(cn.dates(dates), dates.map((v) => cn.date(v)), 'dates');
  if (cn.times) same(cn.times(times), times.map((v) => cn.time(v)), 'times');

  const contenders = {
    'cndigits amount': [each(amounts, (v) => cn.amount(v)), amounts.length],
    'cndigits amounts (batch)': [batch(amounts, (a) => cn.amounts(a)), amounts.length],
    'n2words toCurrency': [each(amounts, (v) => n2words.toCurrency(v)), amounts.length],
    'nzh toMoney': [each(amounts, (v) => nzh.toMoney(v, { outSymbol: false })), amounts.length],
    'cndigits number': [each(numbers, (v) => cn.number(v)), numbers.length],
    'cndigits numbers (batch)': [batch(numbers, (a) => cn.numbers(a)), numbers.length],
    'n2words toCardinal': [each(numbers, (v) => card(v)), numbers.length],
    'nzh encodeB': [each(numbers, (v) => nzh.encodeB(v)), numbers.length],
    'cndigits date': [each(dates, (v) => cn.date(v)), dates.length],
    'cndigits dates (batch)': [batch(dates, (a) => cn.dates(a)), dates.length],
    'n2words date (3 parts)': [each(dates, n2Date), dates.length],
    'cndigits time': [each(times, (v) => cn.time(v)), times.length],
    'cndigits times (batch)': [batch(times, (a) => cn.times(a)), times.length],
    'n2words time (3 parts)': [each(times, n2Time), times.length],
    'floor: amounts strings': [stringsOnly(cn.amounts(amounts)), amounts.length],
    'floor: amounts figures': [figuresOnly(amounts), amounts.length],
    'floor: numbers strings': [stringsOnly(cn.numbers(numbers)), numbers.length],
    'floor: numbers figures': [figuresOnly(numbers), numbers.length],
    'floor: dates strings': [stringsOnly(cn.dates(dates)), dates.length],
    'floor: times strings': [stringsOnly(cn.times(times)), times.length],
  };
  const ns = Object.fromEntries(Object.keys(contenders).map((k) => [k, []]));
  for (const [run, count] of Object.values(contenders)) for (let w = 0; w < 3; w += 1) once(run, count);  // warm up
  for (let r = 0; r < rounds; r += 1) {
    for (const [name, [run, count]] of Object.entries(contenders)) {
      sink += run();
      ns[name].push(once(run, count));
    }
  }
  for (const [name, times] of Object.entries(ns)) console.log(`${name.padEnd(28)} ${median(times).toFixed(0).padStart(6)} ns a value`);
  const ratio = (peer, ours) => ns[peer].map((p, i) => p / ns[ours][i]);
  console.log(`\nper-round ratios, peer's time / cndigits' (medians of ${rounds} interleaved rounds, range):`);
  const lines = [
    ['amount per call, against n2words', 'n2words toCurrency', 'cndigits amount'],
    ['number per call, against n2words', 'n2words toCardinal', 'cndigits number'],
    ['amounts batch, against n2words', 'n2words toCurrency', 'cndigits amounts (batch)'],
    ['numbers batch, against n2words', 'n2words toCardinal', 'cndigits numbers (batch)'],
    ['dates batch, against n2words', 'n2words date (3 parts)', 'cndigits dates (batch)'],
    ['times batch, against n2words', 'n2words time (3 parts)', 'cndigits times (batch)'],
    ['amount per call, against nzh', 'nzh toMoney', 'cndigits amount'],
    ['number per call, against nzh', 'nzh encodeB', 'cndigits number'],
    ['date per call, against n2words', 'n2words date (3 parts)', 'cndigits date'],
    ['time per call, against n2words', 'n2words time (3 parts)', 'cndigits time'],
  ];
  for (const [label, peer, ours] of lines) console.log(`  ${label.padEnd(36)} ${spread(ratio(peer, ours))}`);
  console.log('floors under the batch calls, peer\'s time / the floor\'s (a batch call at 10x needs a floor well above 10x):');
  const floors = [
    ['amounts: their strings alone', 'n2words toCurrency', 'floor: amounts strings'],
    ['amounts: their figures read alone', 'n2words toCurrency', 'floor: amounts figures'],
    ['numbers: their strings alone', 'n2words toCardinal', 'floor: numbers strings'],
    ['numbers: their figures read alone', 'n2words toCardinal', 'floor: numbers figures'],
    ['dates: their strings alone', 'n2words date (3 parts)', 'floor: dates strings'],
    ['times: their strings alone', 'n2words time (3 parts)', 'floor: times strings'],
  ];
  for (const [label, peer, ours] of floors) console.log(`  ${label.padEnd(36)} ${spread(ratio(peer, ours))}`);
  // Both floors of a kind at once: no batch of it, spelling or not, goes below their sum.
  for (const [kind, peer] of [['amounts', 'n2words toCurrency'], ['numbers', 'n2words toCardinal']]) {
    const both = ns[peer].map((p, i) => p / (ns[`floor: ${kind} strings`][i] + ns[`floor: ${kind} figures`][i]));
    console.log(`  ${`${kind}: strings and figures alone`.padEnd(36)} ${spread(both)}`);
  }
  console.log(`(${sink % 7})`);
})();
