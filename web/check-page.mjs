// The page in headless Chromium, played by taps as a player would:
//   node web/check-page.mjs BUILD_WEB NATIVE_PROGRAM [SCREENSHOT_DIR]
// Served from this machine, it goes title -> level selection -> level 1 ->
// pause -> resume; every screenshot on the way shows something and differs
// from the one before it (the tap did something); and the progress changed
// on the way (the sound switched off) is still there after a reload, read
// back by the native program from the page's own store file.
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Browser } from './devtools.mjs';
import { changedShare, colourCount, decodePng } from './png.mjs';
import { serveFolder } from './serve.mjs';

const [buildWeb, nativeProgram, shotDir = join(buildWeb || '.', 'screenshots')] = process.argv.slice(2);
if (!buildWeb || !nativeProgram) {
  console.error('usage: node web/check-page.mjs BUILD_WEB NATIVE_PROGRAM [SCREENSHOT_DIR]');
  process.exit(2);
}
const width = 1280, height = 720;
const scratch = mkdtempSync(join(tmpdir(), 'brickbreaker-page-'));
mkdirSync(shotDir, { recursive: true });

// The way through the menus, as UI paths; each step's element is looked up
// where the native program lays it out at the page's size, and tapped there.
const steps = [
  { name: 'title', tap: 'MenuCanvas/MainButtons/View/Sound' },
  { name: 'title-sound-off', tap: 'MenuCanvas/MainButtons/View/Play' },
  { name: 'level-selection', tap: 'MenuCanvas/LevelSelector/View/Content/View/Levels1to10/View/Level1' },
  { name: 'level-info', tap: 'MenuCanvas/LevelInfo/View/Play' },
  { name: 'level', tap: 'HUD/Canvas/Top Bar/Pause Button', settle: 4000 },
  { name: 'paused', tap: 'HUD/Canvas/Pause Popup/Buttons/Play' },
  { name: 'resumed' },
];

function run(program, args) {
  const result = spawnSync(program, args, { encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`${program} ${args.join(' ')}: ${result.stderr || result.status}`);
  return result.stdout;
}

// Where each step's element is: the native program takes the same way
// headless, dumping the state before each press.
function layout() {
  const lines = [];
  let frame = 60;
  for (const [i, step] of steps.entries()) {
    if (!step.tap) break;
    lines.push(`${frame} dump ${join(scratch, `step${i}.json`)}`, `${frame + 1} press "${step.tap}"`);
    frame += (step.settle ?? 1500) / 1000 * 60;
  }
  writeFileSync(join(scratch, 'way.txt'), lines.join('\n') + '\n');
  run(nativeProgram, ['--headless', '--scene', 'menu', '--size', `${width}x${height}`, '--input', join(scratch, 'way.txt')]);
  return steps.filter((s) => s.tap).map((step, i) => {
    const { ui } = JSON.parse(readFileSync(join(scratch, `step${i}.json`), 'utf8'));
    const element = ui.find((e) => e.path === step.tap && e.shown);
    if (!element) throw new Error(`${step.tap} is not on screen at step ${step.name}`);
    const [x, y, w, h] = element.rect;
    return { x: x + w / 2, y: y + h / 2 };
  });
}

const failures = [];
let checks = 0;
function expect(ok, what) {
  ++checks;
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const taps = layout();
const { server, url } = await serveFolder(buildWeb);
const browser = await Browser.start({ width, height });
try {
  await browser.page('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  await browser.page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await browser.navigate(url);
  await browser.until('Module.firstFrameAt !== undefined', 30000, 'the first frame');
  console.log(`first frame ${Math.round(await browser.evaluate('Module.firstFrameAt'))} ms after the page began loading`);
  await sleep(4000);  // the splash screen gives way to the title

  let previous = null;
  for (const [i, step] of steps.entries()) {
    const file = join(shotDir, `${String(i + 1).padStart(2, '0')}-${step.name}.png`);
    const shot = await browser.screenshot();
    writeFileSync(file, shot);
    const picture = decodePng(shot);
    expect(colourCount(picture) > 100, `${step.name}: the screenshot shows a picture (${file})`);
    if (previous) expect(changedShare(previous, picture) > 0.0003, `${step.name}: the tap before changed the screen`);
    previous = picture;
    if (step.tap) {
      await browser.tap(taps[i].x, taps[i].y);
      await sleep(step.settle ?? 1500);
    }
  }

  // The sound switch was saved: it is in the page's store after a reload.
  await browser.reload();
  await browser.until('Module.firstFrameAt !== undefined', 30000, 'the first frame after the reload');
  await sleep(1000);
  const stored = await browser.evaluate(
    "btoa(String.fromCharCode.apply(null, Array.from(FS.readFile('/userdata/progress.db'))))");
  const storeFile = join(scratch, 'progress.db');
  writeFileSync(storeFile, Buffer.from(stored, 'base64'));
  const values = JSON.parse(run(nativeProgram, ['--print-store', '--store', storeFile]));
  expect(values.sound === 'off', `after a reload the store still says sound "off" (it has ${JSON.stringify(values)})`);
} catch (error) {
  expect(false, `the page ran through: ${error.message}`);
} finally {
  if (failures.length) console.log('the page said:\n' + browser.log.join('\n'));
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}
console.log(`web page: ${checks - failures.length} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
