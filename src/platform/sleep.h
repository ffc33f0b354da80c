// The blocking pause the handlers use: nothing is handled while it lasts.
#pragma once

void Sleep(int milliseconds);
