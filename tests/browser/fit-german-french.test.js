/** The fit table in German and French (see language-fit.js). */
import { declareFitTests } from './language-fit.js';

declareFitTests(['de', 'fr']);
