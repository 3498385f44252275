// What a file apart takes from the file it is to replace, so that the replacement changes only the
// bytes: owner and group where this process may set them, permission bits, and the ACL and extended
// attributes. On Windows the replacement itself (ReplaceFile) carries the replaced file's security and
// attributes.
#pragma once

namespace quarn {

// Gives the open file `fd` the metadata of the open file `original` (see above). An owner or group
// this process may not give is left as it is (the group alone is given when only it may be); an
// extended attribute this process may not set, or a file system without them, is skipped. False, errno
// set, when reading `original` or setting the permission bits or an attribute fails otherwise.
bool heredarMetadatos(int fd, int original);

}  // namespace quarn
