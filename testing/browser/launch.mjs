// Starts the system's Chromium for a browser test, driven by playwright-core
// (which brings no browser of its own). The tests run without a display, so
// the browser is always headless.
//
//   import { launchChromium, requireTestModule } from '<tree>/testing/browser/launch.mjs';
//   const browser = await launchChromium();
//
// node_modules lives in the build directory (set up by `npm ci` from the
// lockfile beside this file); add_browser_test() points NODE_PATH at it.
// ES module imports ignore NODE_PATH, CommonJS require() honours it, so the
// packages are loaded through require().
import { createRequire } from 'node:module';
import { existsSync } from 'node:fs';

const require = createRequire(import.meta.url);

// Loads a package installed for the browser tests (e.g. 'playwright-core').
export function requireTestModule(name) {
  return require(name);
}

export const chromiumPath = process.env.ORVA_CHROMIUM || '/usr/bin/chromium';

// Chromium refuses to start as root with its sandbox on, and CI runs as root.
function sandboxArgs() {
  return typeof process.getuid === 'function' && process.getuid() === 0 ? ['--no-sandbox'] : [];
}

// Resolves to a playwright Browser. `options` goes to chromium.launch();
// its `args` are added to ours.
export async function launchChromium(options = {}) {
  if (!existsSync(chromiumPath)) {
    throw new Error(`no browser at ${chromiumPath}: install Debian's chromium (scripts/install-deps)`);
  }
  const { chromium } = requireTestModule('playwright-core');
  const { args = [], ...rest } = options;
  return chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    ...rest,
    args: [...sandboxArgs(), ...args],
  });
}
