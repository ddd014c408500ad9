// Put before page.js in a test build only (VELOKIN_PAGE_TEST_PARAMETERS):
// the page parameters that fix the time of day, hold the loop or choose the
// sound and drawing paths (page.js lists them) come from the address. The
// page that is served has none, so no link can change how it runs.
var velokinTestParameters = new URLSearchParams(location.search);
