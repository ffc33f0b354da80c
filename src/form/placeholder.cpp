// Filled by the window.
