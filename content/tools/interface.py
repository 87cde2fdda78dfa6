# The interface shared by the scenes: the lasting managers and the offers canvas.
from builders import *
from items import *
from bodies import skin_prefabs
from shop import channel_overlay, cheats_manager, shop_manager
from skin_browser import BROWSER
from variety import timed_pool


def persistent_managers(with_global=False):
    """Objects that live for the whole process. The timer service, the ad service and the haptics switch remove a
    second copy of themselves, so every scene carries them and any scene can be started directly; the scene-load
    reactions (Global) and the one-time start-up settings (Setup) do not, so only the loading scene has them. The
    gem wallet makes itself on first use. The first-ad guard, the channel overlay, the gem shop, the cheats manager and the booster
    holder remove a later copy too."""
    # The skins come first: the cook puts on the worn skin as soon as he is created.
    out = [skin_manager(), emote_manager(),
           obj("TimerManager", comps=[comp("TimerManager")]), obj("SDKManager", comps=[comp("SDKManager")]),
           obj("HapticManager", comps=[comp("HapticManager")]), obj("CustomAdManager", comps=[comp("CustomAdManager")]),
           channel_overlay(), shop_manager(), cheats_manager(),
           # The lasting booster pools: every restaurant's booster manager takes its timed pool from the fifth.
           obj("BoosterHolder", comps=[comp("BoosterHolder", boosterPrefabs5=timed_pool())])]
    if with_global:
        out[:0] = [obj("Global", comps=[comp("Global")]), obj("Setup", comps=[comp("Setup")])]
    return out


def skin_manager():
    """The cook's skins (bodies.SKINS, templates "Skins/" + name), which are unlocked and which one is worn."""
    return obj("SkinManager", comps=[comp("SkinManager", skinPrefabs=skin_prefabs(), skinsContainerPrefab=BROWSER)])


def emote_manager():
    # One clip of each kind so far: the body's "Celebrate" and "Defeat" states and its breathing idle.
    return obj("EmoteManager", comps=[comp("EmoteManager", celebrateCount=1, defeatCount=1, idleCount=1)])


def offer_panel(root, name, title, body_children):
    """A popup that slides up from below the screen; its code moves it and turns its touches on and off."""
    p = f"{root}/{name}"
    return obj(name, active=False, comps=[rect((0.5, 0.5), (0, -750), (900, 760)), comp("CanvasGroup"),
                            comp("Image", sprite="Panel", color="#FFF6E0")], children=[
        obj("Title", comps=[rect((0.5, 1), (0, -80), (820, 110)), text(title, 72, "#E2562A"), comp("TextLabel")]),
        *body_children(p)])


# Coins held at the last completion -> coins offered for the carry-over video: (min, max held, min, max granted).
CARRY_OVER_BANDS = [(0, 200, 50, 100), (201, 500, 150, 300), (501, 2000, 300, 600), (2001, 1000000000, 600, 1000)]


def offers_canvas():
    """The offers over the restaurant: the idle-coins, VIP-coins, carry-over and booster offers, the tips popup and
    the booster countdown rows."""
    c = "Offers"
    offline = offer_panel(c, "OfflineCoins", "离线金币", lambda p: [
        obj("Description", comps=[rect((0.5, 0.5), (0, 170), (820, 80)), text("小摊帮你赚的金币", 44, "#5A3300",
                                                                              "UiFont"), comp("TextLabel")]),
        obj("Count", comps=[rect((0.5, 0.5), (-180, 40), (300, 110)), text("0", 80, "#5A3300"), comp("TextLabel")]),
        obj("Tripled", comps=[rect((0.5, 0.5), (180, 40), (300, 110)), text("0", 80, "#3FB55A"),
                              comp("TextLabel")]),
        button("RVButton", (0, -130), (560, 150), "看视频 ×3", "#3FB55A", []),
        button("CloseButton", (0, -290), (420, 110), "直接领取", "#9AA3A8",
               [call(c, "RVOfflineCoinsCanvas", "Close")], 44),
    ])
    booster = offer_panel(c, "BoosterOffer", "", lambda p: [
        obj("Description", comps=[rect((0.5, 0.5), (0, 150), (820, 90)), text("", 48, "#5A3300", "UiFont"),
                                  comp("TextLabel")]),
        obj("Picture", comps=[rect((0.5, 0.5), (0, 60), (200, 200)), comp("RawImage")]),
        obj("PictureText", comps=[rect((0.5, 0.5), (0, -60), (820, 70)), text("", 40, "#5A3300", "UiFont"),
                                  comp("TextLabel")]),
        obj("FirstTime", comps=[rect((0.5, 0.5), (0, -170), (820, 160))], children=[
            button("FreeButton", (0, 0), (520, 150), "免费领取", "#3FB55A", [call(c, "RVUIManager", "BuyFree")])]),
        obj("Default", comps=[rect((0.5, 0.5), (0, -170), (820, 160))], children=[
            button("RVButton", (-200, 0), (380, 150), "看视频", "#3FB55A", [call(c, "RVUIManager", "ShowRV")]),
            button("GemButton", (200, 0), (380, 150), "💎 25", "#3D7BE0", [call(c, "RVUIManager", "BuyWithGems")])]),
        button("CloseButton", (0, -310), (360, 100), "关闭", "#9AA3A8", [call(c, "RVUIManager", "ClickClose")], 44),
    ])
    tips = obj("TipsOffer", comps=[comp("RectTransform"), comp("UpgradeTipsCanvas", popup=f"{c}/TipsOffer/Panel",
                                        descriptionText=f"{c}/TipsOffer/Panel/Description",
                                        rvButton=f"{c}/TipsOffer/Panel/RVButton",
                                        btnClose=f"{c}/TipsOffer/Panel/CloseButton")],
               children=[offer_panel(f"{c}/TipsOffer", "Panel", "小费升级", lambda p: [
                   obj("Description", comps=[rect((0.5, 0.5), (0, 100), (820, 120)),
                                             text("", 56, "#5A3300", "UiFont")]),
                   button("RVButton", (0, -120), (560, 150), "看视频升级", "#3FB55A", []),
                   button("CloseButton", (0, -290), (360, 100), "关闭", "#9AA3A8", [], 44)])])
    # The VIP table's pile, tripled for a video or 15 gems; closing pays it as it is.
    vip = offer_panel(c, "VIPCoins", "VIP金币", lambda p: [
        obj("Description", comps=[rect((0.5, 0.5), (0, 170), (820, 80)), text("贵宾给的金币", 44, "#5A3300", "UiFont"),
                                  comp("TextLabel")]),
        obj("Count", comps=[rect((0.5, 0.5), (-180, 40), (300, 110)), text("0", 80, "#5A3300"), comp("TextLabel")]),
        obj("Tripled", comps=[rect((0.5, 0.5), (180, 40), (300, 110)), text("0", 80, "#3FB55A"),
                              comp("TextLabel")]),
        button("RVButton", (-200, -130), (380, 150), "看视频 ×3", "#3FB55A", []),
        button("GemButton", (200, -130), (380, 150), "💎 15 ×3", "#3D7BE0",
               [call(c, "RVCoinsUIManager", "BuyWithGems")]),
        button("CloseButton", (0, -290), (420, 110), "直接领取", "#9AA3A8", [call(c, "RVCoinsUIManager", "Close")], 44),
    ])
    # The coins carried over from the last restaurant, for a video; closing keeps the offer for next time.
    carry = offer_panel(c, "CarryOver", "继承金币", lambda p: [
        obj("Description", comps=[rect((0.5, 0.5), (0, 170), (820, 80)), text("带着上一家餐厅的积蓄开张", 44,
                                                                              "#5A3300", "UiFont")]),
        obj("Reward", comps=[rect((0.5, 0.5), (0, 40), (500, 110)), text("0", 80, "#3FB55A"), comp("TextLabel")]),
        button("RVButton", (0, -130), (560, 150), "看视频领取", "#3FB55A", []),
        button("CloseButton", (0, -290), (360, 100), "关闭", "#9AA3A8", [call(c, "CoinInheritCanvas", "Close")], 44),
    ])
    o = f"{c}/OfflineCoins"
    b = f"{c}/BoosterOffer"
    v = f"{c}/VIPCoins"
    k = f"{c}/CarryOver"
    return obj(c, comps=[comp("RectTransform"), comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=10,
                                                      scaleMode="MatchWidthOrHeight", referenceResolution=[1080, 1920]),
                         comp("RVOfflineCoinsCanvas", popup=o, titleText=f"{o}/Title", descriptionText=f"{o}/Description",
                              rvButton=f"{o}/RVButton", coinCountText=f"{o}/Count",
                              multipliedCoinCountText=f"{o}/Tripled"),
                         comp("RVUIManager", popup=b, titleText=f"{b}/Title", descriptionText=f"{b}/Description",
                              imgDescText=f"{b}/PictureText", rvButton=f"{b}/Default/RVButton",
                              firstTimeGroup=f"{b}/FirstTime",
                              defaultGroup=f"{b}/Default", rawImg=f"{b}/Picture", timersParent=f"{c}/Timers",
                              timerPrefab="Boosters/TimerRow"),
                         comp("RVCoinsUIManager", popup=v, titleText=f"{v}/Title", descriptionText=f"{v}/Description",
                              rvButton=f"{v}/RVButton", coinCountText=f"{v}/Count",
                              multipliedCoinCountText=f"{v}/Tripled", coinCardPrefab="Coins/CoinCard",
                              coinPrefab="Coins/Coin"),
                         comp("CoinInheritCanvas", popup=k, coinReward=f"{k}/Reward", rvButton=f"{k}/RVButton",
                              allotStartCoins=[dict(minSaveCount=lo, maxSaveCount=hi, randomMinCount=a,
                                                    randomMaxCount=b_) for lo, hi, a, b_ in CARRY_OVER_BANDS])],
               children=[offline, booster, tips, vip, carry,
                         obj("DoubleEarnings", comps=[rect((1, 1), (-170, -250), (280, 110)),
                                                      comp("BoostButton", buttonGO=f"{c}/DoubleEarnings/Button")],
                             children=[obj("Button", comps=[rect((0.5, 0.5), (0, 0), (280, 110)),
                                                            comp("Image", sprite="Panel", color="#FF9F1C"),
                                                            comp("Button", onClick=[call(f"{c}/DoubleEarnings",
                                                                                         "BoostButton", "WatchRV")])],
                                           children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (280, 110)),
                                                                         text("收入 ×2", 48)])])]),
                         obj("Timers", comps=[rect((0, 1), (190, -640), (320, 400)),
                                              comp("VerticalLayoutGroup", spacing=10)])])
