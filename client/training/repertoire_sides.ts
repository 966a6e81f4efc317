// A repertoire's sides as chess kings: ♔ White, ♚ Black, ♔♚ both.
export const side_marks = (white: boolean | undefined, black: boolean | undefined) => `${white ? '♔' : ''}${black ? '♚' : ''}`;
