// Filled by the stand-in widgets.
