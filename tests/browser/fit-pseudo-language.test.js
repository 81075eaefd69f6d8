/** The fit table in the pseudo-language 40% longer than English (see language-fit.js). */
import { declareFitTests, PSEUDO_NAME } from './language-fit.js';

declareFitTests([PSEUDO_NAME]);
