#include "engagement/Install.h"

#include "engagement/social/SocialClient.h"

void installEngagement() {
    installSocial();
}
