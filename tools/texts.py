"""The game's one table of texts: every text it shows comes from here by key, in Chinese (the
language it ships in) and in English. tools/gen_texts.py writes the two tables the game reads
(assets/config/Texts_zh.json, Texts_en.json); the template generators name a label's text with
T(key), which writes the key (a LocalizedText beside the label) instead of the text.

Texts with placeholders use the composite format: {0} is the first value the code fills in.
"""
import gen_config_tables

TEXTS = {
    # ---- the game's title and loading ----
    "game.title": ("摩托快递", "Moto Courier"),
    # ---- home screen ----
    "home.level": ("第{0}关", "Level {0}"),
    "home.bonus_level": ("奖励关卡", "Bonus"),
    "home.contest_race": ("竞赛 {0}/3", "Race {0}/3"),
    "home.start_hint": ("按住屏幕出发，松开刹车", "Hold to ride, let go to brake"),
    "home.contest": ("竞赛", "Contest"),
    "upgrade.first_box": ("起始箱子", "Start boxes"),
    "upgrade.speed": ("速度", "Speed"),
    "upgrade.payout": ("收益", "Payout"),
    "upgrade.video": ("看视频", "Video"),
    "upgrade.max": ("满级", "Max"),
    "upgrade.no_money": ("金钱不足！", "Not enough money!"),
    "upgrade.no_money2": ("金钱不足!", "Not enough money!"),
    "upgrade.ad_tip": ("观看广告", "Watch an ad?"),
    "mode.normal": ("普通模式", "Normal"),
    "mode.contest": ("竞赛模式", "Contest"),
    "mode.unlocked": ("竞赛模式已解锁", "Contest unlocked"),
    "mode.unlocked_hint": ("与三位骑手比赛三轮，赢取奖杯！", "Race three riders over three rounds for trophies!"),
    "mode.go": ("去比赛", "Let's race"),
    "mode.later": ("稍后再说", "Later"),
    "system.locked": ("系统还未开放!", "Not open yet!"),
    # ---- settings ----
    "settings.title": ("设置", "Settings"),
    "settings.sound_on": ("音效 开", "Sound on"),
    "settings.sound_off": ("音效 关", "Sound off"),
    "settings.vibration_on": ("震动 开", "Vibration on"),
    "settings.vibration_off": ("震动 关", "Vibration off"),
    "settings.language": ("语言 中文", "Language English"),
    "settings.close_hint": ("点击空白处关闭", "Tap outside to close"),
    # ---- offline bonus ----
    "offline.title": ("离线奖励", "Offline bonus"),
    "offline.hint": ("离开期间赚到了", "Earned while you were away"),
    "offline.double": ("看广告 双倍领取", "Watch ad: double"),
    "offline.claim": ("直接领取", "Claim"),
    "offline.ad_tip": ("观看广告测试", "Watch an ad to double?"),
    # ---- rewarded-video prompts and their answers ----
    "ad.watched": ("观看成功", "Watched"),
    "ad.watched2": ("成功观看", "Watched"),
    "ad.failed": ("观看失败", "Not watched"),
    "ad.cancel_watch": ("取消观看", "Cancel"),
    "ad.complete": ("观看完成", "Watched"),
    "ad.play": ("播放广告", "Play the ad?"),
    "ad.played": ("播放完成", "Played"),
    "ad.play_failed": ("播放失败", "Not played"),
    "ad.play_unfinished": ("播放未完成", "Not finished"),
    "ad.done": ("完成", "Done"),
    "ad.cancel": ("取消", "Cancel"),
    # ---- the host's ads (the desktop stand-in for the phone's ad screens) ----
    "host.ad": ("广告", "AD"),
    "host.video_failed": ("视频暂不可用，本次没有奖励", "Video not available - no reward this time"),
    "host.close_in": ("关闭倒计时 ", "Close in "),
    "host.reward_in": ("奖励倒计时 ", "Reward in "),
    "host.video_title": ("激励视频", "Rewarded video"),
    "host.video_line": ("看完即可获得奖励", "Watch to the end for your reward"),
    "host.inter_title": ("摩托快递 专业版", "Moto Courier Pro"),
    "host.inter_line": ("骑得更远，装得更多", "Ride further, carry more"),
    "host.banner": ("赞助商广告位", "Sponsored - your game here"),
    # ---- alerts ----
    "quit.question": ("确定要退出游戏吗？", "Quit the game?"),
    "quit.yes": ("退出", "Quit"),
    "quit.no": ("继续玩", "Keep playing"),
    "alert.ok": ("确定", "OK"),
    "alert.cancel": ("取消", "Cancel"),
    # ---- race HUD ----
    "hud.revive_title": ("继续骑行？", "Keep riding?"),
    "hud.revive_ad": ("看广告复活", "Watch ad: revive"),
    "hud.revive_tip": ("观看广告？", "Watch an ad?"),
    "hud.no_thanks": ("不用了", "No thanks"),
    "hud.brake_hint": ("松开手指刹车，等它过去！", "Let go to brake and let it pass!"),
    "hud.hold_hint": ("再次按住屏幕，继续骑行", "Hold the screen again to ride on"),
    "hud.cargo_more": ("+{0}", "+{0}"),
    # ---- result ----
    "result.win": ("送货成功", "Delivered!"),
    "result.lose": ("送货失败", "Delivery failed"),
    "result.triple": ("看广告 三倍领取", "Watch ad: triple"),
    "result.claim": ("不用了，直接领取", "No thanks, just claim"),
    "result.restart": ("重新开始", "Try again"),
    "result.new_skin": ("新皮肤", "New skin"),
    "result.new_moto": ("新坐骑", "New bike"),
    "result.ad_tip": ("观看广告测试口", "Watch an ad to triple?"),
    # ---- skin reward ----
    "skin_reward.new_skin": ("新的皮肤", "A new skin"),
    "skin_reward.new_moto": ("新的车辆", "A new bike"),
    "skin_reward.all_owned": ("已经全部拥有", "You own them all"),
    "skin_reward.claim_skin": ("领取皮肤", "Get the skin"),
    "skin_reward.claim_moto": ("领取车辆", "Get the bike"),
    "skin_reward.ad_tip": ("看广告领皮肤", "Watch an ad for the skin?"),
    # ---- skin collections ----
    "skins.chara_title": ("角色皮肤", "Riders"),
    "skins.moto_title": ("车辆皮肤", "Bikes"),
    "skins.random_unlock": ("随机解锁", "Random unlock"),
    "skins.ad_coins": ("看广告得金币", "Watch ad: coins"),
    "skins.too_fast": ("操作过于平凡，休息一下再试吧", "Too many taps - take a break and try again"),
    "skins.all_unlocked": ("已经全部解锁了!", "All unlocked!"),
    "skins.no_coins": ("金币不足", "Not enough coins"),
    "skins.video_unlock": ("看广告 免费解锁", "Watch ad: free unlock"),
    "skins.close": ("关闭", "Close"),
    # ---- daily reward and chests ----
    "daily.title": ("每日奖励", "Daily reward"),
    "daily.claimed": ("已领取", "Claimed"),
    "daily.next": ("下次领取", "Next in"),
    "daily.ready": ("今天的奖励可以领取了", "Today's reward is ready"),
    "daily.claim": ("领取", "Claim"),
    "daily.double": ("看广告 双倍领取", "Watch ad: double"),
    "daily.back": ("返回", "Back"),
    "chest.title": ("宝箱", "Chests"),
    "chest.ad_keys": ("看广告 得钥匙", "Watch ad: keys"),
    "chest.no_thanks": ("不用了", "No thanks"),
    # ---- contest ----
    "contest.won": ("比赛胜利", "You won!"),
    "contest.lost": ("比赛失败", "You lost"),
    "contest.final": ("决赛", "Final"),
    "contest.boost_ad": ("看广告 开局加速", "Watch ad: start boost"),
    "contest.next": ("下一场", "Next race"),
    "contest.bonus_ad": ("看广告 奖金×3", "Watch ad: bonus x3"),
    "contest.done": ("完成", "Done"),
    "contest.leaderboard": ("奖杯排行榜", "Trophy leaderboard"),
    "contest.next_contest": ("下一场比赛", "Next contest"),
    "contest.boost_tip": ("观看广告获得开局加速", "Watch an ad for a start boost?"),
    "contest.bonus_tip": ("观看广告奖励翻倍", "Watch an ad to multiply the bonus?"),
    "contest.go": ("出发！", "GO!"),
    # ---- auxiliary panels ----
    "aux.swipe_hint": ("按住骑行，松开刹车", "Hold to ride, let go to brake"),
    "aux.debug": ("调试", "Debug"),
    "aux.max_speed": ("最高速度", "Top speed"),
    "aux.min_speed": ("最低速度比例", "Lowest speed share"),
    "aux.hor_control": ("横向控制", "Sideways control"),
    "aux.hor_return": ("横向回正", "Sideways return"),
    "aux.hor_stop": ("横向停止时间", "Sideways stop time"),
    "aux.flag": ("选择旗帜", "Choose a flag"),
    "aux.restart": ("重新开始", "Restart"),
    "aux.win": ("胜利", "Won"),
    "aux.lose": ("失败", "Lost"),
    # ---- content update ----
    "update.init": ("初始化中...", "Starting..."),
    "update.verify": ("版本对比中...", "Checking the version..."),
    "update.verified": ("版本对比完毕", "Version checked"),
    "update.download": ("更新资源下载中...", "Downloading the update..."),
    "update.finish": ("版本更新完成", "Update complete"),
    "update.failed": ("版本更新失败", "Update failed"),
}

# The computer riders' nicknames: the name rows hold the Chinese ones (tools/gen_config_tables.py).
TEXTS.update({f"rider_name.{uid}": (zh, en) for uid, zh, en in gen_config_tables.nicknames()})


class Key(str):
    """A text's key, as a template names it."""


def T(key):
    if key not in TEXTS:
        raise KeyError(f"no text '{key}' in tools/texts.py")
    return Key(key)


def localized(key):
    """The component that puts the key's text into the label beside it."""
    return {"type": "LocalizedText", "fields": {"key": str(key)}}
