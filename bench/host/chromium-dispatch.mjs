// Dispatches N clicks through the page's inline handler in headless
// Chromium and prints the nanoseconds per dispatch (the host benchmark's
// peer). Usage: node chromium-dispatch.mjs <page.html> <count>
import { chromium } from 'playwright-core';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [page, countText] = process.argv.slice(2);
const count = Number(countText);
const profile = mkdtempSync(join(tmpdir(), 'host-bench-profile-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const tab = context.pages()[0] ?? await context.newPage();
  await tab.setContent(readFileSync(page, 'utf8'));
  const result = await tab.evaluate((n) => {
    const target = document.getElementById('entry');
    const run = (k) => {
      for (let i = 0; i < k; i++)
        target.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true }));
    };
    run(1000);  // warm-up
    handled = 0;
    const start = performance.now();
    run(n);
    const ms = performance.now() - start;
    return { ms, handled };
  }, count);
  if (result.handled !== count) throw new Error(`handled ${result.handled} of ${count}`);
  console.log((result.ms * 1e6 / count).toFixed(1));
} finally {
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}
