'use strict';
// The README's examples run as written: each block that names its file
// (// example.js, // example.mjs) is saved under that name beside a
// node_modules/cndigits that is the package, and run with node, every line
// `cn.…;  // VALUE` checked to give VALUE. A .js file is CommonJS, where
// top-level await is a SyntaxError; a .mjs file is an ES module.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const packageDir = process.env.CNDIGITS_PACKAGE;
const readme = fs.readFileSync(path.join(packageDir, 'README.md'), 'utf8');

/** The README's code blocks that name a file: [{ name, code }]. */
function examples() {
  const found = [];
  for (const match of readme.matchAll(/```js\n\/\/ (example\.m?js)\n([\s\S]*?)```/g)) {
    found.push({ name: match[1], code: match[2] });
  }
  return found;
}

/** The block with each `cn.…;  // VALUE` line made an assertion that it gives VALUE. */
function checked(code) {
  return code.split('\n').map((line) => {
    const m = line.match(/^(\s*)(cn\.[^;]*);\s*\/\/\s*(.+)$/);
    if (!m) return line;
    return `${m[1]}__check(${m[2]}, ${m[3]}, ${JSON.stringify(m[2])});`;
  }).join('\n');
}

const helper = `
const __assert = require('node:assert/strict');
globalThis.__checked = 0;
globalThis.__check = (got, want, what) => { __assert.deepEqual(got, want, what); globalThis.__checked += 1; };
process.on('exit', (code) => { if (code === 0) console.log('checked ' + globalThis.__checked); });
`;

test('the README shows a CommonJS and an ES module example', () => {
  assert.deepEqual(examples().map((e) => e.name).sort(), ['example.js', 'example.mjs']);
});

for (const { name, code } of examples()) {
  test(`the README's ${name} runs as written`, () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cndigits-readme-'));
    try {
      fs.mkdirSync(path.join(dir, 'node_modules'));
      fs.symlinkSync(path.resolve(packageDir), path.join(dir, 'node_modules', 'cndigits'), 'dir');
      fs.writeFileSync(path.join(dir, 'checks.cjs'), helper);
      fs.writeFileSync(path.join(dir, name), checked(code));
      const out = execFileSync(process.execPath, ['--require', path.join(dir, 'checks.cjs'), name],
        { cwd: dir, encoding: 'utf8' });
      const count = Number(out.match(/checked (\d+)/)[1]);
      assert.equal(count, code.split('\n').filter((l) => /^\s*cn\.[^;]*;\s*\/\//.test(l)).length);
      assert.ok(count >= 2, `${name}: only ${count} lines checked`);
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
}
