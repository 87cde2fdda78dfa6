// The phone build in headless Chromium (run by `scripts/web.sh test`): node page-test.js URL SCREENSHOT.PNG
// Loads the page at 540 x 960 with 60 s of autoplay, checks the first interactive frame comes within 3 s, takes a
// screenshot of the restaurant in play (not one colour, the HUD's texts drawn), waits for the end, reloads and
// finds the save the bot made; then a finger drags the joystick and starts the sound. Any error the page logs
// (or an exception that would stop its frame loop) fails the test.
const { chromium } = require("playwright-core");
const fs = require("fs");
const zlib = require("zlib");

const [url, screenshotPath] = process.argv.slice(2);
const failures = [];
const expect = (ok, what) => {
  console.log(`  ${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures.push(what);
};

// Distinct colours in a PNG screenshot (8-bit RGB/RGBA, no interlace), counted on a coarse grid.
function pngColours(buffer) {
  let at = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (at < buffer.length) {
    const len = buffer.readUInt32BE(at);
    const type = buffer.toString("ascii", at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = data[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") idat.push(data);
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? line[x - channels] : 0, b = previous[x], c = x >= channels ? previous[x - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = (line[x] + p) & 255;
    }
    rows.push(line);
    previous = line;
  }
  const colours = new Set();
  for (let y = 0; y < height; y += 8)
    for (let x = 0; x < width; x += 8) {
      const i = x * channels;
      colours.add((rows[y][i] << 16) | (rows[y][i + 1] << 8) | rows[y][i + 2]);
    }
  return { width, height, colours: colours.size };
}

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-sandbox"],
  });
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("requestfailed", (r) => errors.push(`request failed: ${r.url()}`));

  try {
    await page.goto(url + "?autoplay&seconds=60&seed=7");
    await page.waitForFunction(() => window.restaurantReady || window.restaurantFailed, null, { timeout: 60000 });
    const readyMs = await page.evaluate(() => window.restaurantReadyMs);
    const freshKeys = await page.evaluate(() => Module.ccall("restaurant_pref_count", "number", [], []));
    // The loading bar followed the wasm and the data to the end and went away with the first frame.
    const bar = await page.evaluate(() => ({
      fill: document.getElementById("fill").style.width,
      shown: getComputedStyle(document.getElementById("loading")).display !== "none",
    }));
    expect(parseFloat(bar.fill) === 100 && !bar.shown, `the loading bar filled (${bar.fill}) and gave way to the game`);
    expect(await page.evaluate(() => !window.restaurantFailed), "the game started");
    expect(readyMs <= 3000, `first interactive frame ${Math.round(readyMs)} ms after the page load (at most 3000)`);

    // Well into the first level: the bot has walked, bought and served.
    await page.waitForTimeout(25000);
    const shot = await page.screenshot({ path: screenshotPath });
    const picture = pngColours(shot);
    expect(picture.width === 540 && picture.height === 960, `screenshot ${picture.width} x ${picture.height}`);
    expect(picture.colours >= 40, `the screenshot is not uniform (${picture.colours} colours on an 8 px grid)`);
    const frame = JSON.parse(await page.evaluate(() => Module.ccall("restaurant_frame_json", "string", [], [])));
    const hud = frame.texts.filter((t) => t.space === "screen" && t.onScreen && t.text.trim() !== "");
    expect(hud.length >= 3, `the HUD is drawn (${hud.length} screen texts: ${hud.slice(0, 6).map((t) => t.text).join(" | ")})`);

    await page.waitForFunction(() => window.restaurantFinished, null, { timeout: 180000, polling: 500 });
    const finished = await page.evaluate(() => window.restaurantFinished);
    // The bot's progress is in the store: paid pads, stations, counters (its coins may all be spent).
    expect(finished.keys > freshKeys,
           `the bot played (${freshKeys} stored keys at the start, ${finished.keys} at the end; coins ${finished.coins})`);

    await page.goto(url);
    await page.waitForFunction(() => window.restaurantReady || window.restaurantFailed, null, { timeout: 60000 });
    // Read with the defaults the game's summary uses; a fresh store would not hold the bot's coins.
    const saved = await page.evaluate(() => ({
      coins: Module.ccall("restaurant_pref_int", "number", ["string", "number"], ["CoinCount", 0]),
      levelNumber: Module.ccall("restaurant_pref_int", "number", ["string", "number"], ["levelNumber", 0]),
      keys: Module.ccall("restaurant_pref_count", "number", [], []),
    }));
    expect(saved.coins === finished.coins && saved.levelNumber === finished.levelNumber && saved.keys >= finished.keys,
           `the reload finds the save (coins ${saved.coins}, level ${saved.levelNumber}, ${saved.keys} keys)`);

    // A finger: the first touch starts the sound, a drag holds the joystick (drawn under the finger) and the
    // game goes on running after it.
    const uiCount = async () => JSON.parse(await page.evaluate(() => Module.ccall("restaurant_frame_json", "string", [], []))).ui;
    // Past the loading screen first: the restaurant's canvas is up once the frame holds its HUD.
    await page.waitForFunction(() => {
      const f = JSON.parse(Module.ccall("restaurant_frame_json", "string", [], []));
      return f && f.texts.filter((t) => t.space === "screen" && t.onScreen).length >= 3;
    }, null, { timeout: 30000, polling: 250 });
    await page.waitForTimeout(2000);
    const before = await uiCount();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 270, y: 700 }] });
    for (let i = 1; i <= 10; ++i) {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: 270 + 6 * i, y: 700 - 8 * i }] });
      await page.waitForTimeout(50);
    }
    await page.waitForTimeout(500);
    const held = await uiCount();
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await page.waitForTimeout(500);
    const after = await uiCount();
    expect(held > before && after < held, `a finger drag shows the joystick (ui commands ${before}, ${held} held, ${after} after)`);
    const sound = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
    expect(sound === "running", `the first touch started the sound (${sound})`);
    await page.waitForTimeout(1000);
  } catch (e) {
    expect(false, `the page ran through: ${e.message.split("\n")[0]}`);
  }
  expect(errors.length === 0, `the page logged no error${errors.length ? ": " + errors.slice(0, 5).join(" / ") : ""}`);
  await browser.close();
  process.exit(failures.length ? 1 : 0);
})();
