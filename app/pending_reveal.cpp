// Stand-ins for the reveal state of the result captions until those arrive: no reveal ever
// runs. This file goes away when the captions arrive.
#include <QObject>

int RevealDepth()
{
    return 0;
}

QObject *RevealNotifier()
{
    return nullptr;
}
