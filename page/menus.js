/**
 * The main menu's, the pause menu's and the small dialogs' intents: opening
 * and closing those dialogs, starting a series or a fresh match, the review
 * from the game-over dialog, the leaderboard, and the keys that act on the
 * game screen. The match itself is the GameManager's, which has the view draw
 * it. Kept here, for the run: who opens a game against the computer, asked
 * before the level that starts it, and the kind of match last started,
 * which Ctrl+N starts again.
 */

import { GAME_MODE_PVA, GAME_MODE_PVP } from '../game/vocabulary.js';
import { isShown } from './elements.js';

const COMPUTER_MATCH_SEATS = 2;

/**
 * @param {object} parts
 * @param {ReturnType<typeof import('./elements.js').lookUpElements>} parts.elements
 * @param {ReturnType<typeof import('./dialogs.js').createDialogStack>} parts.dialogs
 * @param {import('../game/game-manager.js').GameManager} parts.manager
 * @param {() => void} parts.showLeaderboard writes the current name and counters into the table
 * @param {(options?: { isOpenerSkipped?: boolean }) => void} parts.closeGameOver
 */
export function createMenus({ elements, dialogs, manager, showLeaderboard, closeGameOver }) {
  /** @type {{ whoStarts?: string, lastMatch?: { gameMode: string, numPlayers: number, seatLevels?: ReadonlyArray<string | null> } }} */
  const choices = {};

  /**
   * Leaves the game screen, and the match with it: a pending computer move or
   * game-over dialog is dropped and the board unlocked.
   */
  function showMainMenu() {
    closeGameOver();
    dialogs.close(elements.inGameMenuModal);
    manager.leaveMatch();
    showLeaderboard();
    dialogs.settleFocus();
  }

  /**
   * Starts a series and keeps its kind, seats included, for Ctrl+N.
   * @param {{ gameMode: string, numPlayers: number, seatLevels?: ReadonlyArray<string | null> }} kind
   */
  function startNewSeries(kind) {
    choices.lastMatch = kind;
    manager.startMatch(kind);
  }

  /** The pause menu is only a dialog: nothing of the match stops beneath it. */
  function openPauseMenu() {
    dialogs.open(elements.inGameMenuModal);
  }

  /** Whether a key meant for the game screen may act: the screen is shown and no dialog lies over it. */
  function isGameScreenInFront() {
    return isShown(elements.gameScreen) && !elements.dialogs.some(isShown);
  }

  return Object.freeze({
    showMainMenu,
    startNewSeries,
    openPauseMenu,
    /** "Game Modes". */
    openModes: () => dialogs.open(elements.modesModal),
    /** "Player vs AI": who opens is asked first. */
    openWhoStarts: () => dialogs.open(elements.whoStartsModal),
    /** "Larger Boards with Computers", for one who looked for computers under "Player vs AI": the seat counts. */
    openLargerBoards() {
      dialogs.close(elements.whoStartsModal);
      dialogs.open(elements.modesModal);
    },
    /** "2 players"; three or four seats are filled in the seats dialog first. @param {number} numPlayers */
    chooseMode(numPlayers) {
      dialogs.close(elements.modesModal);
      startNewSeries({ gameMode: GAME_MODE_PVP, numPlayers });
    },
    /** "Player Starts" or "AI Starts"; the level is asked next. @param {string} whoStarts */
    chooseStarter(whoStarts) {
      choices.whoStarts = whoStarts;
      dialogs.close(elements.whoStartsModal);
      dialogs.open(elements.difficultyModal);
    },
    /** "Easy", "Medium" or "Hard (Unbeatable)". @param {string} aiDifficulty */
    chooseDifficulty(aiDifficulty) {
      dialogs.close(elements.difficultyModal);
      choices.lastMatch = { gameMode: GAME_MODE_PVA, numPlayers: COMPUTER_MATCH_SEATS };
      manager.startMatch({ ...choices.lastMatch, whoStarts: choices.whoStarts, aiDifficulty });
    },
    resume: () => dialogs.close(elements.inGameMenuModal),
    /** A fresh board with the same seats, level and opener; the series counters carry over. */
    playAgain() {
      manager.playAgain();
      closeGameOver();
    },
    /** "Review Game": the match just ended, from its empty board. */
    reviewGame() {
      closeGameOver({ isOpenerSkipped: true });
      manager.enterReview();
    },
    /** "Exit" under a review goes back to the main menu. */
    exitReview() {
      manager.exitReview();
      showMainMenu();
    },
    openLeaderboard() {
      showLeaderboard();
      dialogs.open(elements.leaderboardModal);
    },
    /** Escape closes the dialog in front and only that one; with none open on the game screen it opens the pause menu. */
    handleEscape() {
      if (!dialogs.closeFront() && isShown(elements.gameScreen)) openPauseMenu();
    },
    /** F1, "How to Play" on the main menu and in the pause menu. */
    openHowToPlay: () => dialogs.open(elements.howToPlayModal),
    /** Ctrl+?, and "Keyboard Shortcuts" in the pause menu and under How to Play. */
    openShortcuts: () => dialogs.open(elements.shortcutsModal),
    /** "About Zorvane", in the settings dialog and the pause menu. */
    openAbout: () => dialogs.open(elements.aboutModal),
    /**
     * Ctrl+N: during a match a fresh board as "Play Again" gives it; elsewhere a
     * new series of the kind last started, if any was. A dialog that asks
     * something (settings, a choice, the library) keeps the key from acting, as
     * a modal dialog keeps a window's shortcuts.
     */
    startNewMatchOfSameKind() {
      const matchDialogs = [elements.gameOverModal, elements.inGameMenuModal];
      const isAsking = elements.dialogs.some((dialog) => isShown(dialog) && !matchDialogs.includes(dialog));
      if (isAsking) return;
      const { isMatchOpen, review } = manager.snapshot();
      if (isMatchOpen && review === null) {
        manager.playAgain();
      } else if (choices.lastMatch) {
        startNewSeries(choices.lastMatch);
      } else {
        return;
      }
      closeGameOver();
      dialogs.close(elements.inGameMenuModal);
      dialogs.settleFocus();
    },
    /** "Undo move", or Ctrl+Z over the game screen; the manager decides whether there is a move to take back. */
    undoMove() {
      if (isGameScreenInFront()) manager.undoMove();
    },
    /** "Hint", or Ctrl+H over the game screen; the manager decides whether a hint may be shown. */
    showHint() {
      if (isGameScreenInFront()) manager.showHint();
    },
  });
}
