/**
 * The four pieces of markup the script puts into the document at start.
 * They hold fixed texts only: nothing from the user or a file is ever
 * spliced into them.
 */

const DIALOG_BUTTON = 'btn-modern text-white font-bold py-3 px-4 rounded-lg w-full text-lg';
const PANEL = 'modal-content relative rounded-2xl p-8 text-center w-11/12 max-w-sm md:max-w-lg';
/** Takes no room while it has nothing to say. */
const NOTICE = 'text-sm mt-2 empty:mt-0';
/** What a level does, under the button that chooses it. */
const LEVEL_NOTE = 'text-sm text-gray-400 mt-1';
/** Marks the control a dialog focuses when it opens, where that is not its first. */
export const DEFAULT_CONTROL_ATTRIBUTE = 'data-default-control';

/** @param {string} dialogId */
function closeControl(dialogId) {
  return `<button type="button" class="close-modal-btn" data-modal-id="${dialogId}" aria-label="Close">`
    + '<svg aria-hidden="true" width="28" height="28" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round">'
    + '<line x1="18" y1="6" x2="6" y2="18"></line><line x1="6" y1="6" x2="18" y2="18"></line></svg></button>';
}

export const difficultyModalHTML = `<div class="modal-backdrop"></div>
<div class="${PANEL}">
  <div class="w-full flex justify-between items-center gap-3 mb-6">
    <div class="w-7 h-7 shrink-0"></div>
    <h2 id="difficulty-title" class="text-2xl font-black">Select AI Difficulty</h2>
    ${closeControl('difficulty-modal')}
  </div>
  <div class="space-y-4 [@media(max-height:600px)]:space-y-3">
    <div>
      <button type="button" class="difficulty-btn ${DIALOG_BUTTON}" data-difficulty="easy" aria-describedby="easy-level-note">Easy</button>
      <p id="easy-level-note" class="${LEVEL_NOTE}">Plays mostly at random.</p>
    </div>
    <div>
      <button type="button" class="difficulty-btn ${DIALOG_BUTTON}" data-difficulty="medium" aria-describedby="medium-level-note">Medium</button>
      <p id="medium-level-note" class="${LEVEL_NOTE}">Wins when it can, else blocks the next player's line; never plans ahead.</p>
    </div>
    <div>
      <button type="button" class="difficulty-btn ${DIALOG_BUTTON}" data-difficulty="hard" aria-describedby="hard-level-note">Hard (Unbeatable)</button>
      <p id="hard-level-note" class="${LEVEL_NOTE}">Looks several moves ahead; on 3×3 it never loses.</p>
    </div>
  </div>
</div>`;

export const gameOverModalHTML = `<div class="modal-backdrop"></div>
<div class="${PANEL}">
  <div class="game-over-result">
    <p id="winner-text" class="text-4xl font-black mb-2"></p>
    <p id="game-over-reason" class="text-gray-300 mb-2 empty:hidden"></p>
    <p id="game-over-title" class="text-gray-400 text-lg mb-6">Game Over!</p>
  </div>
  <div class="flex flex-col gap-4">
    <div class="game-over-result">
      <button type="button" id="save-replay-btn" class="${DIALOG_BUTTON}">Save Replay</button>
      <p id="records-notice" role="status" class="${NOTICE}"></p>
    </div>
    <div class="flex gap-4">
      <button type="button" id="review-btn" class="game-over-result ${DIALOG_BUTTON}">Review Game</button>
      <button type="button" id="show-board-btn" class="${DIALOG_BUTTON}"><span class="game-over-result">Show Board</span><span class="game-over-board">Show Result</span></button>
    </div>
    <div class="game-over-result flex gap-4">
      <button type="button" id="quit-btn" class="${DIALOG_BUTTON}">Main Menu</button>
      <button type="button" id="play-again-btn" class="btn-primary ${DIALOG_BUTTON}" ${DEFAULT_CONTROL_ATTRIBUTE}>Play Again</button>
    </div>
  </div>
</div>`;

export const inGameMenuModalHTML = `<div class="modal-backdrop"></div>
<div class="${PANEL}">
  <div class="w-full flex justify-between items-center gap-3 mb-8">
    <div class="w-7 h-7 shrink-0"></div>
    <h2 id="in-game-menu-title" class="text-4xl font-black">PAUSED</h2>
    ${closeControl('in-game-menu-modal')}
  </div>
  <div class="space-y-4">
    <button type="button" id="resume-btn" class="btn-primary ${DIALOG_BUTTON}">Resume</button>
    <button type="button" id="pause-how-to-play-btn" class="${DIALOG_BUTTON}">How to Play</button>
    <button type="button" id="shortcuts-btn" class="${DIALOG_BUTTON}">Keyboard Shortcuts</button>
    <button type="button" id="pause-about-btn" class="${DIALOG_BUTTON}">About Zorvane</button>
    <button type="button" id="pause-sound-switch" role="switch" aria-checked="true" class="${DIALOG_BUTTON} flex items-center justify-center gap-3"><span>Sound</span><span class="sound-switch-track" aria-hidden="true"></span></button>
    <button type="button" id="quit-to-main-menu-btn" class="${DIALOG_BUTTON}">Quit to Main Menu</button>
  </div>
</div>`;

const NAME_CELL = 'p-2 font-semibold text-lg';
const VALUE_CELL = 'p-2 text-center font-mono text-xl';
const BOARD_HEADING = 'p-2 text-center';
/** The count of a seat on a larger board, by the seat count of its table and the seat. */
function boardCell(seats, seat) {
  return '<td class="' + VALUE_CELL + '" data-board-seats="' + seats + '" data-board-seat="' + seat + '">0</td>';
}
/** Where a smaller table has no such seat. */
const NO_SEAT = '<td class="' + VALUE_CELL + ' text-gray-400">-</td>';

/** The wins on each board in a column of their own: 3×3 for two seats, 5×5 for three, 6×6 for four. */
export const leaderboardTableHTML = `<table class="w-full text-left rounded-lg overflow-hidden leaderboard-table">
  <thead><tr><th class="p-2">Player</th><th class="${BOARD_HEADING}" translate="no">3×3</th><th class="${BOARD_HEADING}" translate="no">5×5</th><th class="${BOARD_HEADING}" translate="no">6×6</th></tr></thead>
  <tbody>
    <tr><td class="${NAME_CELL} text-seat-x"><bdi id="leaderboard-p1-name" translate="no">Player</bdi></td><td id="leaderboard-x" class="${VALUE_CELL}">0</td>${boardCell(3, 0)}${boardCell(4, 0)}</tr>
    <tr><td class="${NAME_CELL} text-seat-o">P2 / AI</td><td id="leaderboard-o" class="${VALUE_CELL}">0</td>${boardCell(3, 1)}${boardCell(4, 1)}</tr>
    <tr><td class="${NAME_CELL} text-seat-triangle">P3 / AI</td>${NO_SEAT}${boardCell(3, 2)}${boardCell(4, 2)}</tr>
    <tr><td class="${NAME_CELL} text-seat-square">P4 / AI</td>${NO_SEAT}${NO_SEAT}${boardCell(4, 3)}</tr>
    <tr><td class="${NAME_CELL} text-gray-400">Ties</td><td id="leaderboard-ties" class="${VALUE_CELL}">0</td>${boardCell(3, 'ties')}${boardCell(4, 'ties')}</tr>
  </tbody>
</table>`;

/** Where each template goes, by the id of the element that receives it. */
const TEMPLATE_PLACES = Object.freeze([
  ['difficulty-modal', difficultyModalHTML],
  ['game-over-modal', gameOverModalHTML],
  ['in-game-menu-modal', inGameMenuModalHTML],
  ['leaderboard-content', leaderboardTableHTML],
]);

/**
 * Puts every template into its place; fails loudly if a place is missing,
 * since every later start-up step relies on the elements inside them.
 * @param {Document} doc
 */
export function installTemplates(doc) {
  for (const [placeId, markup] of TEMPLATE_PLACES) {
    const place = doc.getElementById(placeId);
    if (!place) throw new Error(`template place #${placeId} is missing`);
    place.innerHTML = markup;
  }
}
