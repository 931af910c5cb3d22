/* The floor for the program's start-up: the least a C program does to show the same banner and
 * menu and read one choice. */
#include <stdio.h>

#include "banner_and_menu.h"

int main(void) {
    int choice = 0;
    fwrite(kBannerAndMenu, 1, sizeof kBannerAndMenu, stdout);
    /* An interactive program shows its menu before it waits for the answer. */
    fflush(stdout);
    if (scanf("%d", &choice) != 1) {
        return 0;
    }
    return choice == 0 ? 0 : 1;
}
