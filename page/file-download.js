/**
 * Files the page hands out: the web view saves a clicked data link under its
 * download name, and the host reserves a free name, so no file is replaced.
 */

/** @param {{ fileName: string, href: string }} download */
export function downloadFile({ fileName, href }) {
  const link = document.createElement('a');
  link.href = href;
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
}
