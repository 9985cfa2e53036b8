'use strict';
// The npm package cndigits timed per call against nzh, in the same node
// process and on the same figures: amounts (nzh's toMoney without its
// 人民币 prefix) and whole numbers (nzh's encodeB). A cndigits call includes
// its crossing into WebAssembly and back, the strings converted both ways.
//
//   bash bench/npm_call_bench.sh   (installs nzh into a scratch folder, runs this)
//
// Prints nanoseconds per call for each and the ratio nzh / cndigits.

const path = require('node:path');
const Nzh = require(require.resolve('nzh', { paths: [process.argv[3] || '.'] }));
const { load } = require(path.resolve(process.argv[2] || 'build/wasm/npm'));

function figures(count, decimals) {
  let seed = 12345;
  const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648);
  const out = [];
  for (let i = 0; i < count; i += 1) {
    const digits = 1 + (next() % 12);
    let whole = String(1 + (next() % 9));
    for (let d = 1; d < digits; d += 1) whole += String(next() % 10);
    out.push(decimals ? `${whole}.${String(next() % 100).padStart(2, '0')}` : whole);
  }
  return out;
}

function time(label, values, call) {
  let sink = 0;
  for (let round = 0; round < 3; round += 1) for (const v of values) sink += call(v).length;  // warm up
  const rounds = 20;
  const start = process.hrtime.bigint();
  for (let round = 0; round < rounds; round += 1) for (const v of values) sink += call(v).length;
  const ns = Number(process.hrtime.bigint() - start) / (rounds * values.length);
  console.log(`${label.padEnd(28)} ${ns.toFixed(0).padStart(6)} ns/call  (${sink % 7})`);
  return ns;
}

load().then((cn) => {
  const amounts = figures(10000, true);
  const numbers = figures(10000, false);
  const nzh = Nzh.cn;
  const a1 = time('cndigits amount', amounts, (v) => cn.amount(v));
  const a2 = time('nzh toMoney', amounts, (v) => nzh.toMoney(v, { outSymbol: false }));
  const n1 = time('cndigits number', numbers, (v) => cn.number(v));
  const n2 = time('nzh encodeB', numbers, (v) => nzh.encodeB(v));
  console.log(`amounts: nzh takes ${(a2 / a1).toFixed(1)}x as long per call as cndigits`);
  console.log(`whole numbers: nzh takes ${(n2 / n1).toFixed(1)}x as long per call as cndigits`);
});
