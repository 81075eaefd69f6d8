/**
 * The match's view in this page: turns what the GameManager reports into
 * drawing calls. It reads the manager's state and decides no rule.
 */

import * as actuator from './actuator.js';
import { hide, show } from './elements.js';
import { defaultSeatNames, turnText } from './labels.js';

const SAVE_REPLAY_TEXT = 'Save Replay';
/** A utility class: the board takes no pointer input, so neither clicks nor hover reach its cells. */
const BOARD_LOCK_CLASS = 'pointer-events-none';

/**
 * @param {object} deps
 * @param {ReturnType<typeof import('./elements.js').lookUpElements>} deps.elements
 * @param {(event: MouseEvent) => void} deps.onCellClick
 * @param {(returnToMenu: boolean) => void} deps.onExitReviewMode
 * @returns {import('../game/game-manager.js').GameView}
 */
export function createHtmlActuator({ elements, onCellClick, onExitReviewMode }) {
  return {
    showGameScreen() {
      hide(elements.mainMenu);
      show(elements.gameScreen);
    },
    createScoreboard(state) {
      actuator.createScoreboard(state.players, seatNamesOf(state));
    },
    createBoard(state) {
      actuator.createBoard(state.gridSize, onCellClick);
    },
    exitReviewMode(returnToMenu) {
      onExitReviewMode(returnToMenu);
    },
    clearBoard() {
      actuator.hideWinningLine();
      actuator.clearCells();
    },
    updateTurnIndicator(state) {
      const seat = state.currentPlayerIndex;
      const player = state.players[seat];
      const text = turnText({ gameMode: state.gameMode, username: state.username, seat, symbol: player.symbol });
      actuator.updateTurnIndicator(seat, text, player.color);
    },
    showMove(cell, playerIdx) {
      actuator.showSeatInCell(cell, playerIdx);
    },
    showWinner({ text, color }) {
      elements.winnerText.textContent = text;
      elements.winnerText.style.color = color;
    },
    showTie(text) {
      elements.winnerText.textContent = text;
      /* A tie has no seat; the page's own text colour rather than the last winner's. */
      elements.winnerText.style.color = '';
    },
    drawWinningLine(combination) {
      actuator.drawWinningLine(combination);
    },
    updateSessionScores(state) {
      actuator.updateSessionScores(state.scores, state.ties);
    },
    showGameOver() {
      elements.saveReplayBtn.textContent = SAVE_REPLAY_TEXT;
      elements.saveReplayBtn.disabled = false;
      show(elements.gameOverModal);
    },
    setBoardLocked(isLocked) {
      elements.gameBoard.classList.toggle(BOARD_LOCK_CLASS, isLocked);
    },
  };
}

/** The names a live match of the manager's mode gives its seats. @param {import('../game/game-manager.js').GameManager} state */
export function seatNamesOf(state) {
  return defaultSeatNames({
    gameMode: state.gameMode,
    aiDifficulty: state.aiDifficulty,
    username: state.username,
    seatCount: state.players.length,
  });
}
