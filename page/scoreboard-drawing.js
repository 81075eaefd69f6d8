/**
 * The score row and the turn line, each drawn from plain values: one card per
 * seat with its name, symbol and colour, the ties card, the series counters,
 * and the highlight on the seat to move. They decide no rule and keep no
 * state; the game view chooses which to call for a snapshot.
 */

import { wording } from '../game/message.js';
import { isolatedName, writeNamedLine, writeNamedMessage } from './isolated-names.js';
import { seatColor, seatSymbol } from './seat-looks.js';
import { t } from './translation.js';

const SCORES_CONTAINER_ID = 'scores-container';
const TURN_INDICATOR_ID = 'turn-indicator';
const TIES_SCORE_ID = 'score-ties';
const TIES_CARD_ID = 'score-card-ties';
const CARD_COUNT_PROPERTY = '--score-card-count';

const SCORE_CARD_CLASSES = 'score-card text-center p-2 rounded-lg';
const SCORE_LABEL_CLASSES = 'font-semibold text-sm md:text-lg';
const SCORE_TAG_CLASSES = 'score-card-tag text-xs md:text-sm';
const TIES_LABEL_CLASSES = 'font-semibold text-sm md:text-lg text-gray-400';
const SCORE_VALUE_CLASSES = 'font-black text-2xl md:text-4xl';
const TIES_LABEL = wording('TIES');
const ACTIVE_CARD_CLASS = 'active';
const STARTING_SCORE = '0';

/** @param {string} id */
function byId(id) {
  return document.getElementById(id);
}

/** @param {string} className @param {string} text */
function paragraph(className, text) {
  const element = document.createElement('p');
  element.className = className;
  element.textContent = text;
  return element;
}

/** @param {string} id @param {HTMLElement[]} lines the label, and any line under it @param {string} scoreId */
function scoreCard(id, lines, scoreId) {
  const card = document.createElement('div');
  card.id = id;
  card.className = SCORE_CARD_CLASSES;
  card.setAttribute('role', 'listitem');
  const score = paragraph(SCORE_VALUE_CLASSES, STARTING_SCORE);
  score.id = scoreId;
  card.append(...lines, score);
  return card;
}

/**
 * The name goes in as plain text, isolated for direction, since it may come
 * from an imported replay file; symbol and colour are the seat's own on this
 * page. A tag (the computer holding the seat) goes on a line of its own
 * under them, in the seat's colour.
 * @param {number} seat @param {string | { id: string, params: object }} name @param {string | null} tag
 */
function seatCard(seat, name, tag) {
  const label = paragraph(SCORE_LABEL_CLASSES, '');
  label.append(isolatedName(typeof name === 'string' ? name : t(name)), ` (${seatSymbol(seat)})`);
  label.style.color = seatColor(seat);
  const lines = tag === null ? [label] : [label, seatTag(tag, seat)];
  return scoreCard(`score-card-${seat}`, lines, `score-${seat}`);
}

/** @param {string} tag @param {number} seat */
function seatTag(tag, seat) {
  /* The blank keeps the card reading as words where its lines are joined. */
  const line = paragraph(SCORE_TAG_CLASSES, ` ${t(tag)}`);
  line.style.color = seatColor(seat);
  return line;
}

function tiesCard() {
  return scoreCard(TIES_CARD_ID, [paragraph(TIES_LABEL_CLASSES, t(TIES_LABEL))], TIES_SCORE_ID);
}

/**
 * Rebuilds the score row: one card per seat that has a name, then the ties
 * card. A name without a seat gets no card, as it has no symbol or colour to
 * show.
 * @param {ReadonlyArray<unknown>} players one entry per seat of the match, read for their count only
 * @param {ReadonlyArray<string | { id: string, params: object }>} names
 * @param {ReadonlyArray<string | null>} [tags] each card's second line, null or absent for none
 */
export function createScoreboard(players, names, tags = []) {
  const container = byId(SCORES_CONTAINER_ID);
  const cardCount = Math.min(names.length, players.length);
  const cards = [];
  for (let seat = 0; seat < cardCount; seat += 1) {
    cards.push(seatCard(seat, names[seat], tags[seat] ?? null));
  }
  container.replaceChildren(...cards, tiesCard());
  /* The row's columns, one per card with the ties card, are laid out by the style sheet. */
  container.style.setProperty(CARD_COUNT_PROPERTY, String(cardCount + 1));
}

/**
 * Writes the turn line, its name isolated, and highlights the card of the
 * seat to move. The ties card is never highlighted, also when a replay with
 * fewer names than seats puts it at a seat's position.
 * @param {number | null} seat @param {{ name: string, text: string, message?: { id: string, params: object } }} line
 *   shown by its message in the language shown, or as its text where it has none
 * @param {string} color
 */
export function updateTurnIndicator(seat, line, color) {
  const indicator = byId(TURN_INDICATOR_ID);
  if (line.message) writeNamedMessage(indicator, line.message); else writeNamedLine(indicator, line);
  indicator.style.color = color;
  highlightCard(seat);
}

/**
 * Highlights the card of one seat, or none for null.
 * @param {number | null} seat
 */
export function highlightCard(seat) {
  const cards = byId(SCORES_CONTAINER_ID).querySelectorAll('.score-card');
  cards.forEach((card, position) => {
    const isActive = position === seat && card.id !== TIES_CARD_ID;
    card.classList.toggle(ACTIVE_CARD_CLASS, isActive);
    /* Told in words too, not by opacity and size alone. */
    if (isActive) card.setAttribute('aria-current', 'true'); else card.removeAttribute('aria-current');
  });
}

/** @param {string} id @param {number} count */
function writeCount(id, count) {
  const element = byId(id);
  if (element) element.textContent = String(count);
}

/**
 * Writes the series counters into the cards; a seat without a card (a
 * replay with fewer names than seats) is skipped.
 * @param {ReadonlyArray<number>} scores @param {number} ties
 */
export function updateSessionScores(scores, ties) {
  scores.forEach((count, seat) => writeCount(`score-${seat}`, count));
  writeCount(TIES_SCORE_ID, ties);
}
