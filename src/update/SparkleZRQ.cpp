#include "update/SparkleZRQ.h"

SparkleZRQ::SparkleZRQ() = default;

bool SparkleZRQ::LoadFramework(const FolderItem&)
{
    // A Mac framework bundle holds no library this system can load.
    return false;
}
