import { after, before, beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  exposeActuator, finishAnimations, launchBrowser, openPage, showGameScreen, startPageServer,
} from './harness.js';
import { SEAT_COLOURS } from './flows.js';

const SHAPE_CLASSES = ['line1', 'circle', 'triangle', 'square'];
const GRID_FOR_SEATS = { 2: 3, 3: 5, 4: 6 };

let server;
let browser;
let view;

before(async () => {
  server = await startPageServer();
  browser = await launchBrowser();
  view = await openPage(browser, server.origin);
  await exposeActuator(view.page);
  await showGameScreen(view.page);
});

/** Tall enough for the board's largest side, 600 px, which the line lengths below are measured on. */
const FULL_BOARD_VIEWPORT = { width: 1000, height: 800 };

beforeEach(() => view.page.setViewportSize(FULL_BOARD_VIEWPORT));

after(async () => {
  await view?.close();
  await browser?.close();
  await server?.close();
});

/** Sets up the score row and board of a match of `seats` seats, as starting a match does. */
function drawMatch(seats, names) {
  return view.page.evaluate(([seatCount, seatNames, gridSize]) => {
    const { createBoard, createScoreboard, SEAT_SYMBOLS } = window.actuator;
    window.clickedCells = [];
    createScoreboard(SEAT_SYMBOLS.slice(0, seatCount), seatNames);
    createBoard(gridSize, (event) => window.clickedCells.push(event.currentTarget.dataset.index));
  }, [seats, names, GRID_FOR_SEATS[seats]]);
}

function scoreRow() {
  return view.page.evaluate(() => Array.from(document.querySelectorAll('#scores-container > .score-card'), (card) => ({
    id: card.id,
    label: card.children[0].textContent,
    colour: getComputedStyle(card.children[0]).color,
    scoreId: card.children[1].id,
    score: card.children[1].textContent,
    active: card.classList.contains('active'),
  })));
}

function rectOf(selector) {
  return view.page.evaluate((target) => {
    const { left, top, width, height } = document.querySelector(target).getBoundingClientRect();
    return { left, top, width, height };
  }, selector);
}

const SCOREBOARDS = [
  { seats: 2, names: ['Player', 'P2'], labels: ['Player (X)', 'P2 (O)'] },
  { seats: 3, names: ['Player', 'P2', 'P3'], labels: ['Player (X)', 'P2 (O)', 'P3 (\u25B3)'] },
  { seats: 4, names: ['Ann', 'P2', 'P3', 'P4'], labels: ['Ann (X)', 'P2 (O)', 'P3 (\u25B3)', 'P4 (\u25A1)'] },
  { seats: 2, names: ['Player', 'AI (HARD)'], labels: ['Player (X)', 'AI (HARD) (O)'] },
  { seats: 2, names: ['<b>&amp;\u00A0"x"</b>', 'P2'], labels: ['<b>&amp;\u00A0"x"</b> (X)', 'P2 (O)'] },
  { seats: 4, names: ['Player', 'P2'], labels: ['Player (X)', 'P2 (O)'] },
  { seats: 2, names: ['Player', 'P2', 'P3'], labels: ['Player (X)', 'P2 (O)'] },
];

for (const { seats, names, labels } of SCOREBOARDS) {
  test(`score row for ${seats} seats named ${JSON.stringify(names)}`, async () => {
    await drawMatch(seats, names);
    const expected = labels.map((label, seat) => ({
      id: `score-card-${seat}`, label, colour: SEAT_COLOURS[seat], scoreId: `score-${seat}`, score: '0', active: false,
    }));
    expected.push({ id: 'score-card-ties', label: 'TIES', colour: 'rgb(160, 160, 160)', scoreId: 'score-ties', score: '0', active: false });
    assert.deepEqual(await scoreRow(), expected);
    assert.equal(await view.page.locator('#game-board .cell').count(), GRID_FOR_SEATS[seats] ** 2);
  });
}

test('a card takes its seat\'s own colour, whatever colour its entry carries, and loads nothing', async () => {
  await view.page.evaluate(() => {
    const { createScoreboard } = window.actuator;
    const hostile = { symbol: 'X', color: 'red; background: url(http://example.invalid/x.png)' };
    createScoreboard([hostile, { symbol: 'O', color: 'url(http://example.invalid/y.png)' }], ['A', 'B']);
  });
  const [first, second] = await scoreRow();
  assert.deepEqual([first.colour, second.colour], SEAT_COLOURS.slice(0, 2));
  assert.deepEqual(view.outsideRequests, []);
});

const TURNS = [
  { seats: 2, seat: 0, text: "Player's Turn (X)" },
  { seats: 2, seat: 1, text: "AI's Turn..." },
  { seats: 4, seat: 2, text: "P3's Turn (\u25B3)" },
  { seats: 4, seat: 3, text: "P4's Turn (\u25A1)" },
];

/**
 * Which cards carry an underline a person can see: a bar at least 2 px high
 * across most of the card, in the card's own text colour.
 */
function underlines() {
  return view.page.evaluate(() => Array.from(document.querySelectorAll('.score-card'), (card) => {
    const bar = getComputedStyle(card, '::after');
    const isOpaque = bar.backgroundColor !== 'rgba(0, 0, 0, 0)' && bar.backgroundColor === getComputedStyle(card).color;
    return bar.content !== 'none' && parseFloat(bar.height) >= 2 && parseFloat(bar.width) >= card.clientWidth / 2 && isOpaque;
  }));
}

for (const { seats, seat, text } of TURNS) {
  test(`turn line for seat ${seat} of ${seats} highlights its card alone`, async () => {
    await drawMatch(seats, ['Player', 'P2', 'P3', 'P4'].slice(0, seats));
    await view.page.evaluate(([turnSeat, turnText]) => {
      const { updateTurnIndicator, seatColor } = window.actuator;
      updateTurnIndicator(turnSeat, { name: '', text: turnText }, seatColor(turnSeat));
    }, [seat, text]);
    await finishAnimations(view.page);
    const turn = await view.page.evaluate(() => {
      const indicator = document.getElementById('turn-indicator');
      return { text: indicator.textContent, colour: getComputedStyle(indicator).color };
    });
    assert.deepEqual(turn, { text, colour: SEAT_COLOURS[seat] });
    const row = await scoreRow();
    assert.deepEqual(row.map((card) => card.active), row.map((card, position) => position === seat));
    const opacities = await view.page.evaluate(() => Array.from(document.querySelectorAll('.score-card'), (card) => getComputedStyle(card).opacity));
    assert.deepEqual(opacities, row.map((card) => (card.active ? '1' : '0.8')));
    assert.deepEqual(await underlines(), row.map((card) => card.active), 'the card to move is underlined, told without colour or size');
  });
}

test('the ties card is never highlighted, also where a short name list puts it at the seat', async () => {
  await drawMatch(3, ['Player', 'P2']);
  await view.page.evaluate(() => window.actuator.updateTurnIndicator(2, { name: 'P3', text: "P3's Turn (\u25B3)" }, 'var(--triangle-color)'));
  assert.deepEqual((await scoreRow()).map((card) => card.active), [false, false, false]);
});

test('series counters are written into the cards there are', async () => {
  await drawMatch(3, ['Player', 'P2']);
  await view.page.evaluate(() => window.actuator.updateSessionScores([2, 0, 5], 3));
  assert.deepEqual((await scoreRow()).map((card) => card.score), ['2', '0', '3']);
});

test('each seat\'s shape is drawn in its colour, stroke by stroke', async () => {
  await drawMatch(4, ['Player', 'P2', 'P3', 'P4']);
  const drawn = await view.page.evaluate((shapeClasses) => {
    const { showSeatInCell } = window.actuator;
    return shapeClasses.map((shapeClass, seat) => {
      showSeatInCell(seat === 0 ? '7' : seat * 10, seat);
      const cell = document.querySelector(`.cell[data-index="${seat === 0 ? 7 : seat * 10}"]`);
      const stroke = cell.querySelector(`.shape.${shapeClass}`);
      return { classes: cell.className, dashOffsetAtStart: getComputedStyle(stroke).strokeDashoffset };
    });
  }, SHAPE_CLASSES);
  assert.deepEqual(drawn.map((cell) => cell.classes), ['cell p0', 'cell p1', 'cell p2', 'cell p3']);
  for (const cell of drawn) assert.notEqual(cell.dashOffsetAtStart, '0px');
  await finishAnimations(view.page);
  const finished = await view.page.evaluate((shapeClasses) => shapeClasses.map((shapeClass) => {
    const stroke = document.querySelector(`.cell .shape.${shapeClass}`);
    return { stroke: getComputedStyle(stroke).stroke, dashOffset: getComputedStyle(stroke).strokeDashoffset };
  }), SHAPE_CLASSES);
  assert.deepEqual(finished, SEAT_COLOURS.map((stroke) => ({ stroke, dashOffset: '0px' })));
});

test('a cell is drawn only for a known seat and an index on the board', async () => {
  await drawMatch(2, ['Player', 'P2']);
  await view.page.evaluate(() => {
    const { showSeatInCell } = window.actuator;
    showSeatInCell(0, 7);
    showSeatInCell('9', 0);
    showSeatInCell('"]x', 0);
  });
  const taken = await view.page.evaluate(() => Array.from(document.querySelectorAll('.cell'))
    .filter((cell) => cell.className !== 'cell' || cell.childElementCount > 0).length);
  assert.equal(taken, 0);
});

test('clearing empties the cells; in review the shapes show whole and cells do not react to the pointer', async () => {
  await drawMatch(2, ['Player', 'P2']);
  await view.page.evaluate(() => {
    const { clearCells, showSeatInCell } = window.actuator;
    showSeatInCell(4, 1);
    clearCells(true);
    showSeatInCell(0, 0);
  });
  const review = await view.page.evaluate(() => {
    const stroke = document.querySelector('.cell .shape.line2');
    return {
      classes: Array.from(document.querySelectorAll('.cell'), (cell) => cell.className),
      dashOffset: getComputedStyle(stroke).strokeDashoffset,
      animation: getComputedStyle(stroke).animationName,
    };
  });
  assert.deepEqual(review.classes, ['cell review-mode p0', ...Array(8).fill('cell review-mode')]);
  assert.deepEqual({ dashOffset: review.dashOffset, animation: review.animation }, { dashOffset: '0px', animation: 'none' });

  const hoveredTransform = async () => {
    await view.page.hover('.cell[data-index="0"]');
    await finishAnimations(view.page);
    return view.page.evaluate(() => getComputedStyle(document.querySelector('.cell[data-index="0"]')).transform);
  };
  assert.equal(await hoveredTransform(), 'none');
  await view.page.evaluate(() => {
    window.actuator.clearCells();
    window.actuator.showSeatInCell(0, 0);
  });
  assert.equal(await hoveredTransform(), 'matrix(1.03, 0, 0, 1.03, 0, 0)');
  await view.page.mouse.move(0, 0);
});

test('a click on a cell or on its shape reaches the handler with that cell', async () => {
  await drawMatch(2, ['Player', 'P2']);
  await view.page.evaluate(() => window.actuator.showSeatInCell(4, 1));
  await view.page.click('.cell[data-index="4"] svg');
  await view.page.click('.cell[data-index="8"]');
  assert.deepEqual(await view.page.evaluate(() => window.clickedCells), ['4', '8']);
  await view.page.mouse.move(0, 0);
});

const LINES = [
  { name: 'row', combination: [3, 4, 5], angle: 0, length: 548.2 },
  { name: 'column', combination: [2, 5, 8], angle: 90, length: 548.2 },
  { name: 'diagonal down to the right', combination: [0, 4, 8], angle: 45, length: 708.9 },
  { name: 'diagonal down to the left', combination: ['2', '4', '6'], angle: 135, length: 708.9 },
];

function cellCentre(index) {
  return rectOf(`.cell[data-index="${index}"]`).then((rect) => ({ x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 }));
}

for (const { name, combination, angle, length } of LINES) {
  test(`the winning line of a ${name} grows from nothing to ${length} px through both end cells`, async () => {
    await drawMatch(2, ['Player', 'P2']);
    await view.page.evaluate((cells) => window.actuator.drawWinningLine(cells), combination);
    const placed = await view.page.evaluate(() => {
      const line = document.getElementById('winning-line');
      return { display: getComputedStyle(line).display, width: line.style.width };
    });
    assert.deepEqual(placed, { display: 'block', width: '0px' });

    await view.page.clock.runFor(20);
    await finishAnimations(view.page);
    const line = await view.page.evaluate(() => {
      const element = document.getElementById('winning-line');
      return { width: parseFloat(element.style.width), custom: element.style.getPropertyValue('--line-length'), transform: element.style.transform };
    });
    assert.equal(Number(line.width.toFixed(1)), length);
    assert.match(line.custom, /px$/);
    assert.ok(Math.abs(parseFloat(line.custom) - line.width) < 0.001, 'the growth ends at the line\'s length');
    assert.equal(Number(line.transform.match(/rotate\(([-\d.e]+)deg\)/)[1]).toFixed(3), angle.toFixed(3));

    const box = await rectOf('#winning-line');
    const first = await cellCentre(combination[0]);
    const last = await cellCentre(combination[combination.length - 1]);
    const radians = (angle * Math.PI) / 180;
    const thickness = 5;
    assert.ok(Math.abs(box.left + box.width / 2 - (first.x + last.x) / 2) < 0.5, 'centred between the end cells across');
    assert.ok(Math.abs(box.top + box.height / 2 - (first.y + last.y) / 2) < 0.5, 'centred between the end cells down');
    assert.ok(Math.abs(box.width - (length * Math.abs(Math.cos(radians)) + thickness * Math.abs(Math.sin(radians)))) < 0.5);
    assert.ok(Math.abs(box.height - (length * Math.abs(Math.sin(radians)) + thickness * Math.abs(Math.cos(radians)))) < 0.5);
  });
}

test('on a larger board the line still runs through the centres of its end cells', async () => {
  await drawMatch(4, ['Player', 'P2', 'P3', 'P4']);
  await view.page.evaluate(() => window.actuator.drawWinningLine([3, 8, 13, 18]));
  await view.page.clock.runFor(20);
  await finishAnimations(view.page);
  const box = await rectOf('#winning-line');
  const first = await cellCentre(3);
  const last = await cellCentre(18);
  assert.ok(Math.abs(box.left + box.width / 2 - (first.x + last.x) / 2) < 0.5);
  assert.ok(Math.abs(box.top + box.height / 2 - (first.y + last.y) / 2) < 0.5);
});

test('a combination naming a missing cell draws no line', async () => {
  await drawMatch(2, ['Player', 'P2']);
  await view.page.evaluate(() => {
    window.actuator.drawWinningLine([0, 4, 9]);
    window.actuator.drawWinningLine([]);
  });
  await view.page.clock.runFor(20);
  assert.equal(await view.page.evaluate(() => getComputedStyle(document.getElementById('winning-line')).display), 'none');
});

test('hiding the line and rebuilding the board leave nothing of the last line', async () => {
  await drawMatch(2, ['Player', 'P2']);
  await view.page.evaluate(() => window.actuator.drawWinningLine([0, 1, 2]));
  await view.page.clock.runFor(20);
  const hidden = await view.page.evaluate(() => {
    window.actuator.hideWinningLine();
    const line = document.getElementById('winning-line');
    return { display: getComputedStyle(line).display, settings: line.style.cssText };
  });
  assert.deepEqual(hidden, { display: 'none', settings: '' });

  await view.page.evaluate(() => window.actuator.drawWinningLine([0, 4, 8]));
  await drawMatch(3, ['Player', 'P2', 'P3']);
  const rebuilt = await view.page.evaluate(() => {
    const board = document.getElementById('game-board');
    return {
      first: board.firstElementChild.id,
      lines: board.querySelectorAll('#winning-line').length,
      display: getComputedStyle(board.firstElementChild).display,
      settings: board.firstElementChild.style.cssText,
    };
  });
  assert.deepEqual(rebuilt, { first: 'winning-line', lines: 1, display: 'none', settings: '' });
});

test('drawing breaks no policy and reaches nothing outside the page', async () => {
  assert.deepEqual(await view.violations(), []);
  assert.deepEqual(view.consoleErrors, []);
  assert.deepEqual(view.outsideRequests, []);
});
