#include "Player/SUserInfo.h"
#include "Player/UserList.h"

SUserInfo CurrentUser;
SUserInfo CurrentUserBackup;
CUserList* UserList = nullptr;
