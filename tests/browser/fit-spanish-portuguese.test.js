/** The fit table in Spanish and Brazilian Portuguese (see language-fit.js). */
import { declareFitTests } from './language-fit.js';

declareFitTests(['es', 'pt_BR']);
