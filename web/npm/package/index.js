'use strict';
// cndigits: Chinese financial numerals (零壹贰叁肆伍陆柒捌玖 拾佰仟万亿兆, 元角分整)
// written and read back by daxie's converter, compiled to WebAssembly.
//
//   require('cndigits').load().then((cn) => cn.amount('1234.56'));  // '壹仟贰佰叁拾肆元伍角陆分'
//
// Values go in as the figure text the command-line tool cndigits takes
// (whole numbers and amounts as decimal strings or BigInt, never a double);
// a figure that does not read, or a value that cannot be written, throws a
// ReadError with the 1-based character where it goes wrong and why. A value
// that reads but may be meant otherwise (a caution) throws one too, with
// caution true, unless the call is told to accept it: { round: true } for an
// amount's fraction of a fen, { lenient: true } for read's and check's.

const createCnDigits = require('./cndigits_wasm.js');

class ReadError extends Error {
  constructor(position, reason, caution = false) {
    super(`position ${position}: ${caution ? 'caution: ' : ''}${reason}`);
    this.name = 'ReadError';
    this.position = position;
    this.reason = reason;
    this.caution = caution;
  }
}

/** Throws a ReadError for an answer "\x01POSITION\x01REASON"; the answer otherwise. */
function unlessFailed(got) {
  if (got.charCodeAt(0) !== 1) return got;
  const second = got.indexOf('\x01', 1);
  throw new ReadError(Number(got.slice(1, second)), got.slice(second + 1));
}

/** The text written, or a ReadError. A text written with a caution (an amount's
 *  fraction of a fen, rounded) throws a ReadError with caution true and the text:
 *  never a plain answer. */
function answer(got) {
  const text = unlessFailed(got);
  const mark = text.indexOf('\x02');
  if (mark < 0) return text;
  const [position, reason] = text.slice(mark + 1).split('\x02');
  const error = new ReadError(Number(position), reason, true);
  error.text = text.slice(0, mark);
  throw error;
}

function options(given, allowed, what) {
  if (given === undefined || given === null) return {};
  if (typeof given !== 'object') throw new TypeError(`${what}: options must be an object`);
  for (const key of Object.keys(given)) {
    if (!allowed.includes(key)) {
      throw new TypeError(`${what}: unknown option '${key}'` +
        (allowed.length ? ` (${allowed.join(', ')})` : ''));
    }
  }
  return given;
}

function flag(value, name, what) {
  if (value === undefined) return false;
  if (typeof value !== 'boolean') throw new TypeError(`${what}: option ${name} must be true or false`);
  return value;
}

/** A whole number or an amount: a decimal string or a BigInt; never a double. */
function figure(value, what) {
  if (typeof value === 'string') return value;
  if (typeof value === 'bigint') return value.toString();
  throw new TypeError(`${what}: the value must be a decimal string or a BigInt, not ${typeof value}` +
    (typeof value === 'number' ? ' (a double cannot hold every amount exactly)' : ''));
}

function text(value, what) {
  if (typeof value !== 'string') throw new TypeError(`${what}: the value must be a string, not ${typeof value}`);
  return value;
}

const kinds = ['number', 'amount', 'date', 'time', 'decimal'];

/** The characters: script 'simplified' (default) or 'traditional', case 'upper' (default) or 'lower'. */
function forms(o, what, lowerAllowed = true) {
  const script = o.script === undefined ? 'simplified' : o.script;
  const kase = o.case === undefined ? 'upper' : o.case;
  if (script !== 'simplified' && script !== 'traditional') {
    throw new TypeError(`${what}: unknown script '${script}' (simplified, traditional)`);
  }
  if (kase !== 'upper' && kase !== 'lower') throw new TypeError(`${what}: unknown case '${kase}' (upper, lower)`);
  if (kase === 'lower' && !lowerAllowed) throw new TypeError(`${what}: money is written in upper case only`);
  return (script === 'traditional' ? 4 : 0) | (kase === 'lower' ? 8 : 0);
}
const utf8 = new TextEncoder();

/** A UTF-16 unit with no partner: no character, and no UTF-8 holds it. */
const LONE_SURROGATE = /\p{Cs}/u;

/** Whether this is node, whose Buffer turns UTF-16 into a string fastest. */
const inNode = typeof process === 'object' && process !== null && typeof process.versions === 'object' &&
  process.versions !== null && typeof process.versions.node === 'string' && typeof Buffer === 'function';

/** The units of batch answers decoded into one string at most (below V8's large-object size). */
const DECODED_BITS = 15;
const DECODED = 1 << DECODED_BITS;

/** The length CnLengths gives a value that a batch leaves to its single call. */
const LEFT_OUT = -0x80000000;

/** The ReadError for the first lone surrogate of text, as the Python package names it: at
 *  its character, by its code point (TextEncoder would make it U+FFFD, a character it is not). */
function loneSurrogate(text) {
  let position = 1;
  for (const c of text) {
    const unit = c.charCodeAt(0);
    if (c.length === 1 && unit >= 0xd800 && unit <= 0xdfff) {
      return new ReadError(position, `unexpected U+${unit.toString(16).toUpperCase()}: a lone surrogate is no character`);
    }
    position += 1;
  }
  return null;
}

/** The n UTF-16 units at h[o...] as a string. A call of String.fromCharCode with
 *  the units as its arguments makes a flat string at once, faster than any
 *  loop or apply; spelled texts are at most 40 units, longer ones go by apply.
 *  The calls of each arity are split over five small functions of eight each,
 *  which V8 optimises in a few milliseconds where one of forty took 25. */
const F = String.fromCharCode;
function units1to8(h, o, n) {
  switch (n) {
    case 1: return F(h[o]);
    case 2: return F(h[o], h[o + 1]);
    case 3: return F(h[o], h[o + 1], h[o + 2]);
    case 4: return F(h[o], h[o + 1], h[o + 2], h[o + 3]);
    case 5: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4]);
    case 6: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5]);
    case 7: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6]);
    default: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7]);
  }
}
function units9to16(h, o, n) {
  switch (n) {
    case 9: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8]);
    case 10: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9]);
    case 11: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10]);
    case 12: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11]);
    case 13: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12]);
    case 14: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13]);
    case 15: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14]);
    default: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15]);
  }
}
function units17to24(h, o, n) {
  switch (n) {
    case 17: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16]);
    case 18: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17]);
    case 19: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18]);
    case 20: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19]);
    case 21: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20]);
    case 22: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21]);
    case 23: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22]);
    default: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23]);
  }
}
function units25to32(h, o, n) {
  switch (n) {
    case 25: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24]);
    case 26: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24], h[o + 25]);
    case 27: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24], h[o + 25], h[o + 26]);
    case 28: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24], h[o + 25], h[o + 26], h[o + 27]);
    case 29: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24], h[o + 25], h[o + 26], h[o + 27], h[o + 28]);
    case 30: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24], h[o + 25], h[o + 26], h[o + 27], h[o + 28], h[o + 29]);
    case 31: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24], h[o + 25], h[o + 26], h[o + 27], h[o + 28], h[o + 29], h[o + 30]);
    default: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24], h[o + 25], h[o + 26], h[o + 27], h[o + 28], h[o + 29], h[o + 30], h[o + 31]);
  }
}
function units33to40(h, o, n) {
  switch (n) {
    case 33: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24], h[o + 25], h[o + 26], h[o + 27], h[o + 28], h[o + 29], h[o + 30], h[o + 31], h[o + 32]);
    case 34: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24], h[o + 25], h[o + 26], h[o + 27], h[o + 28], h[o + 29], h[o + 30], h[o + 31], h[o + 32], h[o + 33]);
    case 35: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24], h[o + 25], h[o + 26], h[o + 27], h[o + 28], h[o + 29], h[o + 30], h[o + 31], h[o + 32], h[o + 33], h[o + 34]);
    case 36: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24], h[o + 25], h[o + 26], h[o + 27], h[o + 28], h[o + 29], h[o + 30], h[o + 31], h[o + 32], h[o + 33], h[o + 34], h[o + 35]);
    case 37: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24], h[o + 25], h[o + 26], h[o + 27], h[o + 28], h[o + 29], h[o + 30], h[o + 31], h[o + 32], h[o + 33], h[o + 34], h[o + 35], h[o + 36]);
    case 38: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24], h[o + 25], h[o + 26], h[o + 27], h[o + 28], h[o + 29], h[o + 30], h[o + 31], h[o + 32], h[o + 33], h[o + 34], h[o + 35], h[o + 36], h[o + 37]);
    case 39: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24], h[o + 25], h[o + 26], h[o + 27], h[o + 28], h[o + 29], h[o + 30], h[o + 31], h[o + 32], h[o + 33], h[o + 34], h[o + 35], h[o + 36], h[o + 37], h[o + 38]);
    default: return F(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5], h[o + 6], h[o + 7], h[o + 8], h[o + 9], h[o + 10], h[o + 11], h[o + 12], h[o + 13], h[o + 14], h[o + 15], h[o + 16], h[o + 17], h[o + 18], h[o + 19], h[o + 20], h[o + 21], h[o + 22], h[o + 23], h[o + 24], h[o + 25], h[o + 26], h[o + 27], h[o + 28], h[o + 29], h[o + 30], h[o + 31], h[o + 32], h[o + 33], h[o + 34], h[o + 35], h[o + 36], h[o + 37], h[o + 38], h[o + 39]);
  }
}
function units(h, o, n) {
  if (n <= 8) return n === 0 ? '' : units1to8(h, o, n);
  if (n <= 16) return units9to16(h, o, n);
  if (n <= 24) return units17to24(h, o, n);
  if (n <= 32) return units25to32(h, o, n);
  if (n <= 40) return units33to40(h, o, n);
  let out = '';
  for (let p = o, end = o + n; p < end; p += 4096) out += F.apply(null, h.subarray(p, Math.min(end, p + 4096)));
  return out;
}

/** The value of a figure of at most 15 ASCII digits after an optional '-'
 *  (exact in a double, and read as the converter reads it: 007 is 7, -0 is 0);
 *  NaN for any other figure, which the converter reads itself. */
function plainWhole(figure) {
  const negative = figure.charCodeAt(0) === 45;
  const n = figure.length;
  let i = negative ? 1 : 0;
  if (n === i || n - i > 15) return NaN;
  let value = 0;
  for (; i < n; i += 1) {
    const digit = figure.charCodeAt(i) - 48;
    if (digit < 0 || digit > 9) return NaN;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

/** The amount in fen of a figure of 1 to 13 ASCII digits after an optional '-',
 *  with no '.' or a '.' and one or two decimals (exact in a double, and read as
 *  the converter reads it: -0.50 is 负伍角, -0 is 零元整); NaN for any other
 *  figure, which the converter reads itself. */
function plainFen(figure) {
  const negative = figure.charCodeAt(0) === 45;
  const n = figure.length;
  let i = negative ? 1 : 0;
  const first = i;
  let yuan = 0;
  for (; i < n; i += 1) {
    const digit = figure.charCodeAt(i) - 48;
    if (digit < 0 || digit > 9) break;
    yuan = yuan * 10 + digit;
  }
  if (i === first || i - first > 13) return NaN;
  let fen = yuan * 100;
  if (i < n) {
    const tenths = figure.charCodeAt(i + 1) - 48;
    if (figure.charCodeAt(i) !== 46 || n - i > 3 || !(tenths >= 0 && tenths <= 9)) return NaN;
    fen += tenths * 10;
    if (n - i === 3) {
      const hundredths = figure.charCodeAt(i + 2) - 48;
      if (!(hundredths >= 0 && hundredths <= 9)) return NaN;
      fen += hundredths;
    }
  }
  return negative ? -fen : fen;
}

/** The calls of the WebAssembly module over its in and out buffers: a value is
 *  written into CnIn as UTF-8, one function runs, the answer is read from CnOut
 *  in UTF-16. A spelling call gives the text, or throws as answer() does. */
function calls(module) {
  const inAt = module._cn_in();
  const outAt = module._cn_out() >> 1;  // in UTF-16 units
  const lengthsAt = module._cn_lengths() >> 2;
  const valuesAt = module._cn_values() >> 3;
  const inSize = module._cn_in_size();
  const batchSize = module._cn_batch_size();
  const { _cn_whole: cnWhole, _cn_fen: cnFen, _cn_number: cnNumber, _cn_amount: cnAmount } = module;
  // The module's views of its memory, taken again once it has grown (which
  // empties the old ones).
  let heap16 = module.HEAPU16;
  const units16 = () => (heap16.length !== 0 ? heap16 : (heap16 = module.HEAPU16));
  // Many answers at once become one string: in node through a Buffer over the
  // memory (a copy, several times faster than TextDecoder), elsewhere through a
  // TextDecoder.
  const decoder = new TextDecoder('utf-16le');
  let bytes = inNode ? Buffer.from(module.HEAPU8.buffer) : null;
  const decode = inNode
    ? (from, to) => (bytes.length !== 0 ? bytes : (bytes = Buffer.from(module.HEAPU8.buffer))).toString('utf16le', 2 * from, 2 * to)
    : (from, to) => decoder.decode(units16().subarray(from, to));
  /** CnOut's Total units of batch answers, decoded at once (a single call
   *  that spells a value the batch left out writes over CnOut), in pieces of
   *  DECODED units, which V8 still makes as ordinary strings (a longer one goes
   *  into its large-object space, at several times the cost a unit). */
  function decoded(total) {
    const pieces = [];
    for (let at = 0; at < total; at += DECODED) pieces.push(decode(outAt + at, outAt + Math.min(total, at + DECODED)));
    return pieces;
  }
  /** The units [From, To) of the answers in Pieces: a slice of one piece, or
   *  slices of two or more joined. */
  function answerUnits(pieces, from, to) {
    if (from === to) return '';  // no piece holds an empty answer at the end
    const k = from >>> DECODED_BITS;
    const base = k << DECODED_BITS;
    if (to - base <= DECODED) return pieces[k].slice(from - base, to - base);
    let text = pieces[k].slice(from - base);
    for (let j = k + 1, at = base + DECODED; at < to; j += 1, at += DECODED) text += pieces[j].slice(0, to - at);
    return text;
  }

  /** Writes text at CnIn + at; the number of bytes. ASCII, the common case, byte by byte. */
  function put(text, at) {
    if (text.length * 3 > inSize - at) throw new ReadError(1, 'the text is too long');
    const heap = module.HEAPU8;
    let p = inAt + at;
    for (let i = 0; i < text.length; i += 1) {
      const c = text.charCodeAt(i);
      if (c >= 0x80) {
        const rest = text.slice(i);
        if (LONE_SURROGATE.test(rest)) throw loneSurrogate(text);
        return p - inAt - at + utf8.encodeInto(rest, heap.subarray(p, inAt + inSize)).written;
      }
      heap[p] = c;
      p += 1;
    }
    return p - inAt - at;
  }

  /** The answer of the given length in CnOut. */
  const take = (length) => units(units16(), outAt, length);
  /** A spelling call's answer: its text when length >= 0, else read apart by answer(). */
  const spelled = (length) => (length >= 0 ? take(length) : answer(take(-length)));

  /** Every value of texts through Batch(length, count) at once, in runs of at
   *  most batchSize values; Each(text) is the single call, for a run that the
   *  module cannot take whole (a value with a NUL in it, or too long). Gives
   *  the answers as the single call would, Failed(error, index) deciding what
   *  a value that throws gives instead. */
  function batch(texts, run, each, failed) {
    const out = new Array(texts.length);
    for (let first = 0; first < texts.length; first += batchSize) {
      const part = texts.slice(first, first + batchSize);
      const joined = part.join('\0') + '\0';
      let total = -1;
      // A value with a lone surrogate goes through its single call, which names it.
      if (joined.length * 3 <= inSize && !LONE_SURROGATE.test(joined)) {
        const written = utf8.encodeInto(joined, module.HEAPU8.subarray(inAt, inAt + inSize)).written;
        total = run(written, part.length);
      }
      if (total < 0) {
        for (let i = 0; i < part.length; i += 1) {
          try {
            out[first + i] = each(part[i]);
          } catch (error) {
            out[first + i] = failed(error, first + i);
          }
        }
        continue;
      }
      // Each answer a slice of pieces decoded once.
      const pieces = decoded(total);
      const lengths = module.HEAP32.slice(lengthsAt, lengthsAt + part.length);
      let at = 0;
      for (let i = 0; i < part.length; i += 1) {
        const length = lengths[i];
        if (length >= 0) {
          out[first + i] = answerUnits(pieces, at, at + length);
          at += length;
        } else {
          try {
            out[first + i] = answer(answerUnits(pieces, at, at - length));
          } catch (error) {
            out[first + i] = failed(error, first + i);
          }
          at -= length;
        }
      }
    }
    return out;
  }

  /** Every value of list through Run(count), in runs of at most batchSize
   *  values, for figures that Read (plainWhole, plainFen) reads into CnValues;
   *  a value it does not read (NaN) goes through Single(value), the single
   *  call, in its turn. Gives the answers as the single call would, Failed(error,
   *  index) deciding what a value that throws gives instead. */
  function quick(list, read, run, single, failed) {
    const out = new Array(list.length);
    for (let first = 0; first < list.length; first += batchSize) {
      const count = Math.min(batchSize, list.length - first);
      const values = module.HEAPF64;
      for (let i = 0; i < count; i += 1) {
        const v = list[first + i];
        values[valuesAt + i] = typeof v === 'string' ? read(v) : NaN;
      }
      const total = run(count);
      const pieces = decoded(total);
      // A copy: a single call below may grow the memory, which empties its views.
      const lengths = total >= 0 ? module.HEAP32.slice(lengthsAt, lengthsAt + count) : new Int32Array(count).fill(LEFT_OUT);
      let at = 0;
      for (let i = 0; i < count; i += 1) {
        const length = lengths[i];
        if (length >= 0) {
          out[first + i] = answerUnits(pieces, at, at + length);
          at += length;
          continue;
        }
        try {
          if (length === LEFT_OUT) {
            out[first + i] = single(list[first + i]);
          } else {
            const start = at;
            at -= length;
            out[first + i] = answer(answerUnits(pieces, start, at));
          }
        } catch (error) {
          out[first + i] = failed(error, first + i);
        }
      }
    }
    return out;
  }

  const number = (figure, flags) => {
    const value = plainWhole(figure);
    return spelled(value === value ? cnWhole(value, flags) : cnNumber(put(figure, 0), flags));
  };
  const amount = (figure, flags) => {
    const fen = (flags & 4) === 0 ? plainFen(figure) : NaN;
    return spelled(fen === fen ? cnFen(fen, flags) : cnAmount(put(figure, 0), flags));
  };
  return {
    number,
    /** The whole numbers of list, each as number(figure(value), flags) gives it. */
    wholes: (list, flags, failed) =>
      quick(list, plainWhole, (count) => module._cn_wholes(count, flags), (v) => number(figure(v, 'numbers'), flags), failed),
    /** The amounts of list, each as amount(figure(value), flags) gives it. */
    fens: (list, flags, failed) =>
      quick(list, (flags & 4) === 0 ? plainFen : () => NaN, (count) => module._cn_fens(count, flags),
        (v) => amount(figure(v, 'amounts'), flags), failed),
    digits: (value, flags) => spelled(module._cn_digits(put(value, 0), flags)),
    date: (figure, bank, year, flags) => spelled(module._cn_date(put(figure, 0), bank ? 1 : 0, year, flags)),
    time: (figure, style2, flags) => spelled(module._cn_time(put(figure, 0), style2 ? 1 : 0, flags)),
    amount,
    dates: (figures, bank, year, flags, each, failed) =>
      batch(figures, (length, count) => module._cn_dates(length, count, bank ? 1 : 0, year, flags), each, failed),
    times: (figures, style2, flags, each, failed) =>
      batch(figures, (length, count) => module._cn_times(length, count, style2 ? 1 : 0, flags), each, failed),
    read: (value, as, traditional) => {
      const length = put(value, 0);
      return take(module._cn_read(length, put(as, length), traditional ? 1 : 0));
    },
    check: (amount, value, traditional) => {
      const length = field(() => put(amount, 0), 'amount');
      return take(module._cn_check(length, field(() => put(value, length), 'text'), traditional ? 1 : 0));
    },
  };
}

/** Put() of check's argument named Name: a ReadError it throws says which argument is at fault. */
function field(put, name) {
  try {
    return put();
  } catch (error) {
    if (error instanceof ReadError) error.field = name;
    throw error;
  }
}

/** The values of a batch call: an array, or any iterable. */
function listOf(values, what) {
  if (Array.isArray(values)) return values;
  if (values === null || values === undefined || typeof values === 'string' ||
      typeof values[Symbol.iterator] !== 'function') {
    throw new TypeError(`${what}: takes an array (or another iterable) of values`);
  }
  return Array.from(values);
}

/** A batch call's options: the single call's, and onError, 'throw' (the default:
 *  the first value that does not give a text throws what the single call throws,
 *  with .index, the value's place in the batch) or 'empty' (such a value gives ''). */
function batchOptions(opts, allowed, what) {
  const o = options(opts, [...allowed, 'onError'], what);
  const onError = o.onError === undefined ? 'throw' : o.onError;
  if (onError !== 'throw' && onError !== 'empty') throw new TypeError(`${what}: unknown onError '${onError}' (throw, empty)`);
  const rest = { ...o };
  delete rest.onError;
  const failed = onError === 'empty' ? () => '' : (error, index) => {
    error.index = index;
    error.message = `value ${index}: ${error.message}`;
    throw error;
  };
  return [rest, failed];
}

/** Converts the values with Convert, as the single call does, and spells them
 *  all with Run(texts, failed); a value that Convert refuses fails in its turn,
 *  after every value before it. */
function many(values, what, convert, run, failed) {
  const list = listOf(values, what);
  const texts = new Array(list.length);
  for (let i = 0; i < list.length; i += 1) {
    const v = list[i];
    if (typeof v === 'string') {
      texts[i] = v;
      continue;
    }
    try {
      texts[i] = convert(v, what);
    } catch (error) {
      const before = run(texts.slice(0, i), failed);  // a value before it fails first
      const here = failed(error, i);
      const rest = many(list.slice(i + 1), what, convert, run, (e, index) => failed(e, index + i + 1));
      return [...before, here, ...rest];
    }
  }
  return run(texts, failed);
}

function numberFlags(opts, what) {
  const o = options(opts, ['liang', 'shortTens', 'script', 'case'], what);
  return (flag(o.liang, 'liang', what) ? 1 : 0) | (flag(o.shortTens, 'shortTens', what) ? 2 : 0) | forms(o, what);
}

/** date's options: [bank, year, flags]. */
function dateOptions(opts, what) {
  const o = options(opts, ['style', 'year', 'script', 'case'], what);
  const style = o.style === undefined ? 'normal' : o.style;
  if (style !== 'normal' && style !== 'bank') throw new TypeError(`${what}: unknown style '${style}' (normal, bank)`);
  const year = o.year === undefined ? 0 : o.year === 'whole' ? 1 : o.year === 'digits' ? 2 : -1;
  if (year < 0) throw new TypeError(`${what}: unknown year '${o.year}' (whole, digits)`);
  if (style === 'bank' && o.case === 'lower') throw new TypeError(`${what}: the bank style is written in upper case only`);
  return [style === 'bank', year, forms(o, what)];
}

/** time's options: [style2, flags]. */
function timeOptions(opts, what) {
  const o = options(opts, ['style', 'script', 'case'], what);
  const style = o.style === undefined ? 1 : o.style;
  if (style !== 1 && style !== 2 && style !== '1' && style !== '2') {
    throw new TypeError(`${what}: unknown style '${style}' (1, 2)`);
  }
  const flags = forms(o, what);
  if (Number(style) === 2 && flags !== 0) throw new TypeError(`${what}: style 2 has its own characters; script and case are for style 1`);
  return [Number(style) === 2, flags];
}

/** amount's options: [flags, round]. */
function amountOptions(opts, what) {
  const o = options(opts, ['guarded', 'script', 'case', 'round'], what);
  const flags = forms(o, what, false) | (flag(o.guarded, 'guarded', what) ? 16 : 0);
  if ((flags & 4) && (flags & 16)) throw new TypeError(`${what}: the guarded style is written in simplified characters only`);
  return [flags, flag(o.round, 'round', what)];
}

/** read's and check's script: true for 'traditional', whose units the text is read in. */
function readScript(o, what) {
  if (o.script === undefined || o.script === 'simplified') return false;
  if (o.script === 'traditional') return true;
  throw new TypeError(`${what}: unknown script '${o.script}' (simplified, traditional)`);
}

/** With round, an amount's caution (a fraction of a fen) gives the text rounded to the fen, as asked. */
function roundedAsAsked(error) {
  if (error instanceof ReadError && error.caution) return error.text;
  throw error;
}

function api(module) {
  const cn = calls(module);
  return Object.freeze({
    /** 2012 -> 贰仟零壹拾贰; options liang (两仟 for 2000..2999), shortTens (拾 for 10). */
    number(value, opts) {
      return cn.number(figure(value, 'number'), opts === undefined ? 0 : numberFlags(opts, 'number'));
    },
    /** '3.14' -> 叁点壹肆: one numeral per digit or point. */
    digits(value, opts) {
      const o = options(opts, ['script', 'case'], 'digits');
      return cn.digits(text(value, 'digits'), forms(o, 'digits'));
    },
    /** 'YYYY-MM-DD' in style 'normal' (the default) or 'bank'; year 'whole' or 'digits'
     *  (by default digit by digit in the bank style and in lower case, whole otherwise). */
    date(value, opts) {
      const [bank, year, flags] = opts === undefined ? [false, 0, 0] : dateOptions(opts, 'date');
      return cn.date(text(value, 'date'), bank, year, flags);
    },
    /** 'HH:MM:SS' or 'HH:MM' in style 1 (拾贰时叁拾分肆拾伍秒) or 2 (十二点三十分四十五秒). */
    time(value, opts) {
      const [style2, flags] = opts === undefined ? [false, 0] : timeOptions(opts, 'time');
      return cn.time(text(value, 'time'), style2, flags);
    },
    /** '1234.56' (up to four decimals, exactly) -> 壹仟贰佰叁拾肆元伍角陆分; option guarded:
     *  every 零 the cheque rules allow ('107000' -> 壹拾万零柒仟元整). A fraction of a fen
     *  ('0.995') throws a caution with the rounded text, unless round is true. */
    amount(value, opts) {
      if (opts === undefined) return cn.amount(figure(value, 'amount'), 0);
      const [flags, round] = amountOptions(opts, 'amount');
      if (!round) return cn.amount(figure(value, 'amount'), flags);
      try {
        return cn.amount(figure(value, 'amount'), flags);
      } catch (error) {
        return roundedAsAsked(error);
      }
    },
    /** Many whole numbers at once, each as number() writes it (the same options,
     *  and onError: see below); an array of the texts. */
    numbers(values, opts) {
      const [rest, failed] = batchOptions(opts, ['liang', 'shortTens', 'script', 'case'], 'numbers');
      const flags = numberFlags(rest, 'numbers');
      return cn.wholes(listOf(values, 'numbers'), flags, failed);
    },
    /** Many dates at once, each as date() writes it. */
    dates(values, opts) {
      const [rest, failed] = batchOptions(opts, ['style', 'year', 'script', 'case'], 'dates');
      const [bank, year, flags] = dateOptions(rest, 'dates');
      const run = (texts, fail) => cn.dates(texts, bank, year, flags, (v) => cn.date(v, bank, year, flags), fail);
      return many(values, 'dates', text, run, failed);
    },
    /** Many times of day at once, each as time() writes it. */
    times(values, opts) {
      const [rest, failed] = batchOptions(opts, ['style', 'script', 'case'], 'times');
      const [style2, flags] = timeOptions(rest, 'times');
      const run = (texts, fail) => cn.times(texts, style2, flags, (v) => cn.time(v, style2, flags), fail);
      return many(values, 'times', text, run, failed);
    },
    /** Many amounts at once, each as amount() writes it. A value that does not give a
     *  text (no figure, or a fraction of a fen without round) throws what amount()
     *  throws, with .index its place in the batch; onError 'empty' gives '' for it instead. */
    amounts(values, opts) {
      const [rest, failed] = batchOptions(opts, ['guarded', 'script', 'case', 'round'], 'amounts');
      const [flags, round] = amountOptions(rest, 'amounts');
      const fails = round ? (error, index) => {
        try {
          return roundedAsAsked(error);
        } catch (e) {
          return failed(e, index);
        }
      } : failed;
      return cn.fens(listOf(values, 'amounts'), flags, fails);
    },
    /** Reads a text back: { kind, value, caution }; value a BigInt (number), or the
     *  figure text '10.00', '2012-10-28', '12:30:45'. A text that reads with a caution
     *  (壹兆, a bare 拾 in an amount) throws a ReadError with caution true and the kind and
     *  value read; with { lenient: true } it gives them, caution { position, reason }.
     *  { script: 'traditional' } reads the units as traditional texts write them (兆 10^12). */
    read(value, opts) {
      const o = options(opts, ['as', 'lenient', 'script'], 'read');
      if (o.as !== undefined && !kinds.includes(o.as)) {
        throw new TypeError(`read: unknown kind '${o.as}' (${kinds.join(', ')})`);
      }
      const lenient = flag(o.lenient, 'lenient', 'read');
      const traditional = readScript(o, 'read');
      const parts = unlessFailed(cn.read(text(value, 'read'), o.as === undefined ? '' : o.as, traditional)).split('\x02');
      const kind = parts[0];
      const reading = {
        kind,
        value: kind === 'number' ? BigInt(parts[1]) : parts[1],
        caution: parts.length > 2 ? { position: Number(parts[2]), reason: parts[3] } : null,
      };
      if (reading.caution && !lenient) {
        const error = new ReadError(reading.caution.position, reading.caution.reason, true);
        error.kind = reading.kind;
        error.value = reading.value;
        throw error;
      }
      return reading;
    },
    /** Whether text reads as amount, both to the fen. A text that does not read, or an
     *  amount that is no figure, throws a ReadError whose field says which ('text', 'amount').
     *  A text that reads as the amount but with a caution (a bare 拾) throws a ReadError with
     *  caution and same true: a caution never passes as a plain yes, unless { lenient: true }.
     *  Another amount is false, caution or not, as the command line's status 1. */
    check(amount, value, opts) {
      if (arguments.length !== 2 && arguments.length !== 3) throw new TypeError('check takes an amount and a text');
      const o = options(opts, ['lenient', 'script'], 'check');
      const lenient = flag(o.lenient, 'lenient', 'check');
      const got = cn.check(figure(amount, 'check'), text(value, 'check'), readScript(o, 'check'));
      if (got.charCodeAt(0) === 1) {
        const field = got.slice(1, got.indexOf('\x01', 1));
        try {
          unlessFailed(got.slice(field.length + 1));
        } catch (error) {
          error.field = field;
          throw error;
        }
      }
      const [same, position, reason] = got.split('\x02');
      if (position !== undefined && same === '1' && !lenient) {
        const error = new ReadError(Number(position), reason, true);
        error.field = 'text';
        error.same = same === '1';
        throw error;
      }
      return same === '1';
    },
  });
}

let loading = null;

/** The converter, once its WebAssembly is compiled (once per process). */
function load() {
  if (!loading) loading = createCnDigits().then(api);
  return loading;
}

module.exports = { load, ReadError };
