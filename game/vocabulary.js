/**
 * The words every part of the program uses for a match's set-up. A leaf:
 * it imports nothing, so naming a mode never loads the match rules or the
 * computer opponent's table.
 */

export const GAME_MODE_PVP = 'pvp';
export const GAME_MODE_PVA = 'pva';
export const GAME_MODES = Object.freeze([GAME_MODE_PVP, GAME_MODE_PVA]);

export const DIFFICULTY_EASY = 'easy';
export const DIFFICULTY_MEDIUM = 'medium';
export const DIFFICULTY_HARD = 'hard';
export const AI_DIFFICULTIES = Object.freeze([DIFFICULTY_EASY, DIFFICULTY_MEDIUM, DIFFICULTY_HARD]);

/** The computer opens a game against it when chosen so; otherwise the person does. */
export const OPENER_AI = 'ai';

export const DEFAULT_USERNAME = 'Player';
