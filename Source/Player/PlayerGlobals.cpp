#include "Player/SUserInfo.h"
#include "Player/UserList.h"

CUserList* UserList = nullptr;
