// Driving the page with fingers alone, as on a phone: puppeteer's
// touchscreen, at places given in the program's 320x200 pixels or on the
// page's elements. No mouse and no keyboard events.
import { canvasBox } from './page_driver.mjs';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page's point at the middle of the program's pixel x, y.
export async function screenPoint(page, x, y) {
  const box = await canvasBox(page);
  return { x: box.x + ((x + 0.5) * box.width) / 320, y: box.y + ((y + 0.5) * box.height) / 200 };
}

export async function tapAt(page, x, y) {
  const at = await screenPoint(page, x, y);
  await page.touchscreen.tap(at.x, at.y);
}

// A finger held on the picture, moved, lifted.
export async function fingerDown(page, x, y) {
  const at = await screenPoint(page, x, y);
  const touch = await page.touchscreen.touchStart(at.x, at.y);
  return {
    async move(x2, y2) {
      const to = await screenPoint(page, x2, y2);
      await touch.move(to.x, to.y);
    },
    end: () => touch.end(),
  };
}

export async function elementCentre(page, selector) {
  return page.$eval(selector, (element) => {
    const r = element.getBoundingClientRect();
    if (r.width === 0 || r.height === 0) return null;
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  });
}

// A tap on an element of the page (a bar button, an on-screen key).
export async function tapElement(page, selector) {
  const at = await elementCentre(page, selector);
  if (!at) throw new Error(`${selector} is not shown`);
  await page.touchscreen.tap(at.x, at.y);
}
