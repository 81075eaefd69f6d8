/** Utilities are compiled ahead of time from the classes found in the page's markup and scripts. */
export default {
  content: ['./page/**/*.{html,js}', './game/**/*.js', './records/**/*.js'],
  theme: {
    extend: {},
  },
  plugins: [],
};
