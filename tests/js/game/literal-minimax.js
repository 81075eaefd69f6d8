/**
 * The hard level's search written out literally: no memory of positions, no
 * pruning, fresh lists at every position. The real opponent must answer
 * exactly as this does; the benchmark times it against the real one.
 */

const LINES = [
  [0, 1, 2], [3, 4, 5], [6, 7, 8],
  [0, 3, 6], [1, 4, 7], [2, 5, 8],
  [0, 4, 8], [2, 4, 6],
];

function isWinning(board, symbol) {
  return LINES.some((line) => line.every((cell) => board[cell] === symbol));
}

/**
 * @param {{ positions: number }} [counter] raised once per position visited
 */
export function literalMinimax(newBoard, player, aiSymbol, personSymbol, counter = { positions: 0 }) {
  counter.positions += 1;
  const availSpots = [];
  newBoard.forEach((cell, index) => {
    if (cell === '') availSpots.push(index);
  });
  if (isWinning(newBoard, personSymbol)) return { score: -10 };
  if (isWinning(newBoard, aiSymbol)) return { score: 10 };
  if (availSpots.length === 0) return { score: 0 };

  const moves = [];
  for (const spot of availSpots) {
    newBoard[spot] = player;
    const other = player === aiSymbol ? personSymbol : aiSymbol;
    const result = literalMinimax(newBoard, other, aiSymbol, personSymbol, counter);
    newBoard[spot] = '';
    moves.push({ index: spot, score: result.score });
  }

  let bestMove;
  if (player === aiSymbol) {
    let bestScore = -10000;
    for (const move of moves) {
      if (move.score > bestScore) {
        bestScore = move.score;
        bestMove = move;
      }
    }
  } else {
    let bestScore = 10000;
    for (const move of moves) {
      if (move.score < bestScore) {
        bestScore = move.score;
        bestMove = move;
      }
    }
  }
  return bestMove;
}
