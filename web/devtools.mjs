// A headless Chromium of Debian's, driven over its DevTools protocol through
// a pipe (no port, no extra packages): start it, open a page, send commands.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    if (spawnSync('sh', ['-c', `command -v ${name}`]).status === 0) return name;
  }
  throw new Error('no chromium to run the page in (Debian: apt-get install chromium; scripts/setup.sh --web)');
}

export class Browser {
  // A fresh profile each time, nothing fetched from outside this machine.
  static async start({ width = 1280, height = 720 } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'brickbreaker-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-pipe',
      // WebGL on the CPU (SwiftShader), as on a machine without a GPU.
      '--enable-unsafe-swiftshader', `--window-size=${width},${height}`,
      // Containers often have a small /dev/shm.
      '--disable-dev-shm-usage',
    ];
    // Chromium's sandbox cannot start as root (CI runs as root); anyone else keeps it.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    // In a process group of its own, so that its helpers can be ended with it.
    const child = spawn(findChromium(), [...args, 'about:blank'], {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true,
    });
    const browser = new Browser(child, profile);
    // Its first tab may come up a moment after the browser answers.
    let page;
    for (let tries = 0; !page && tries < 50; ++tries) {
      const { targetInfos } = await browser.send('Target.getTargets');
      page = targetInfos.find((t) => t.type === 'page');
      if (!page) await new Promise((done) => setTimeout(done, 100));
    }
    if (!page) throw new Error('chromium opened no page');
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
    browser.session = sessionId;
    await browser.page('Page.enable');
    await browser.page('Runtime.enable');
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 0;
    this.pending = new Map();
    this.listeners = [];
    this.log = [];
    let buffer = '';
    child.stdio[4].setEncoding('utf8');
    child.stdio[4].on('data', (chunk) => {
      buffer += chunk;
      for (let end = buffer.indexOf('\0'); end >= 0; end = buffer.indexOf('\0')) {
        this.receive(JSON.parse(buffer.slice(0, end)));
        buffer = buffer.slice(end + 1);
      }
    });
    child.stderr.resume();  // its own chatter (D-Bus and the like) is not ours to show
    child.on('exit', () => {
      for (const { fail, method } of this.pending.values()) fail(new Error(`chromium ended during ${method}`));
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) waiting.fail(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.done(message.result);
      return;
    }
    if (message.method === 'Runtime.consoleAPICalled') {
      this.log.push(message.params.args.map((a) => a.value ?? a.description).join(' '));
    } else if (message.method === 'Runtime.exceptionThrown') {
      this.log.push('exception: ' + message.params.exceptionDetails.exception?.description);
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = ++this.nextId;
    this.child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((done, fail) => this.pending.set(id, { done, fail, method }));
  }

  // A command to the page's own session.
  page(method, params = {}) {
    return this.send(method, params, this.session);
  }

  // Resolves with the next event of that name (within `ms`).
  event(method, ms = 30000) {
    return new Promise((done, fail) => {
      const timer = setTimeout(() => fail(new Error(`no ${method} within ${ms} ms`)), ms);
      const listener = (message) => {
        if (message.method !== method) return;
        clearTimeout(timer);
        this.listeners.splice(this.listeners.indexOf(listener), 1);
        done(message.params);
      };
      this.listeners.push(listener);
    });
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.page('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
    return result.value;
  }

  // Waits until `expression` is true in the page, polling.
  async until(expression, ms = 30000, what = expression) {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      if (await this.evaluate(expression)) return;
      await new Promise((done) => setTimeout(done, 100));
    }
    throw new Error(`not within ${ms} ms: ${what}`);
  }

  async navigate(url) {
    const loaded = this.event('Page.loadEventFired');
    await this.page('Page.navigate', { url });
    await loaded;
  }

  async reload() {
    const loaded = this.event('Page.loadEventFired');
    await this.page('Page.reload', { ignoreCache: true });
    await loaded;
  }

  // A finger's tap at page pixels.
  async tap(x, y) {
    const point = [{ x, y, id: 0 }];
    await this.page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    await new Promise((done) => setTimeout(done, 80));
    await this.page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // A click of the mouse's left button at page pixels.
  async click(x, y) {
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.page('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
    }
  }

  async screenshot() {
    const { data } = await this.page('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((done) => setTimeout(done, 3000))]);
    } catch {
      // it is going anyway
    }
    // It may have ended already (then 'exit' will not come again).
    const running = this.child.exitCode === null && this.child.signalCode === null;
    const ended = running ? new Promise((done) => this.child.once('exit', done)) : Promise.resolve();
    if (running) this.child.kill();
    await ended;
    // Its helpers (storage, network) may outlive it, still writing the profile.
    try {
      process.kill(-this.child.pid, 'SIGKILL');
    } catch {
      // none left
    }
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}
